/*
 * Counts down a copy of the set time, leaving timeToDestroy unchanged.
 */
#include "shell/destroy_after_time.h"

void DestroyAfterTime::Start() {
    _timer = timeToDestroy;
}

void DestroyAfterTime::Update(float dt) {
    if (_timer < 0)
        scene().Destroy(gameObject());
    else
        _timer -= dt;
}
