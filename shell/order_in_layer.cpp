/*
 * Start reuses a layer the object already has and overwrites its sorting order with the
 * component's own.
 */
#include "shell/order_in_layer.h"

#include "platform/core/ui.h"

void orderInLayer::Start() {
    auto* layer = gameObject().GetComponent<PanelLayer>();
    if (!layer) layer = &gameObject().AddComponent<PanelLayer>();
    layer->sortingOrder = order;
}
