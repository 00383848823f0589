// Selectors: how scripts and the C++ tests name an object of the scene. A registered name
// (Name), the K-th object of that name (Name#K, from 1), a path of names
// (Canvas/TopBar/MoneyText), or the control whose press calls an operation
// (@Component.Operation, optionally #K).
#pragma once

#include <string>

class Button;
class GameObject;
class Scene;

// The object the selector names, or null with error set.
GameObject* Select(const Scene& scene, const std::string& selector, std::string& error);
// The control the selector names, or null with error set (also when the object is no control).
Button* SelectControl(const Scene& scene, const std::string& selector, std::string& error);
