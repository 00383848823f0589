// The page's hold on the game: the calls boot.js, the tests and the benchmark page make into
// the wasm (the finger, the wheel, keys, the scene's dump, the frames' times, quitting), and
// the browser's frame loop that steps the game once per animation frame.
#pragma once

#include <functional>
#include <string>

class WebBackend;

// The game the page's calls reach from now on; sceneJson writes the scene's dump.
void LinkPage(WebBackend& backend, std::function<std::string()> sceneJson);
// From now on the browser steps the linked game once per animation frame, calling afterFrame
// after each; the loop ends once the game has quit.
void RunFramesInPage(std::function<void()> afterFrame);
