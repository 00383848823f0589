// Puts another progress (a backup, an imported line) in place of the player's while the game
// runs. What it replaces is saved as it stands and kept as a backup first, so nothing the
// player made is lost; then the two files are written and the scene starts again from them,
// as after a change of language.
#pragma once

#include "platform/files.h"
#include "state/progress_files.h"

class Scene;

// Fails, with why, when the current progress cannot be kept or the new one cannot be written;
// the game then plays on with what it had.
FileResult ReplaceProgress(Scene& scene, const ProgressFiles& progress);
