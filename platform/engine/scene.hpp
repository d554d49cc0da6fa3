#pragma once
// Scenes and the object tree as a whole.
//
// A scene is its layout file assets/scenes/<Name>.json (see README.md) plus the function
// registered for its name, which attaches the scene's controllers once the layout is loaded:
//
//   engine::registerScene("Pocetni_meni", [] { engine::find("Main Camera")->addBehaviour<Main_menu>(); });
//
// loadScene() takes effect at the end of the frame: every object that is not persistent is
// destroyed (onDestroy, routines and timed calls end), the layout is loaded, the registered
// function runs, and the new behaviours start in the next frame.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/object.hpp"

namespace engine {

using SceneSetup = std::function<void()>;

// The name under which "no such scene" falls back.
inline constexpr const char* kFallbackScene = "Pocetni_meni";

void registerScene(const std::string& name, SceneSetup setup);
bool isSceneRegistered(const std::string& name);
std::vector<std::string> registeredScenes();
void clearSceneRegistry();

// Asks for a scene load at the end of this frame (the last request of a frame wins). A name that
// is not registered logs an error and loads "Pocetni_meni" instead; when that is not registered
// either, the error is logged and the current scene stays.
void loadScene(const std::string& name);
// Loads at once, outside a frame (program start, tests); called inside a frame it acts as
// loadScene. Returns false when nothing was loaded.
bool loadSceneNow(const std::string& name);
const std::string& currentSceneName();
bool sceneLoadPending();

// Creates an empty object (size 100x100, at its parent's centre); a null parent makes a root.
Object* createObject(const std::string& name, Object* parent = nullptr);

// Finds an object by name among all objects (persistent ones included), in tree order: roots in
// order, each depth first, parent before children. The first one active in the hierarchy wins;
// when none is active, the first inactive one. Destroyed objects are never found.
Object* find(const std::string& name);
// Only objects active in the hierarchy.
Object* findActive(const std::string& name);
// Every live object of that name, in tree order.
std::vector<Object*> findAll(const std::string& name);
// Roots in order (persistent roots included).
std::vector<Object*> roots();

// A deep copy of the template named "<name>(Clone)", with its parts, children and copies of its
// (copy-constructible) behaviours, placed under parent (null: a root) keeping its local placement.
// Active as the template is; the copies' awake() runs inside the call. Click and change handlers
// added in code are not copied; a copied behaviour's pointer fields still point where the
// template's did, so behaviours bind their objects in start().
Object* instantiate(const Object* templateObject, Object* parent = nullptr);

// Destroys the object and its subtree at the end of the frame (safe during iteration and from
// inside its own handlers). From the call on, find() and input skip it and its Refs are null.
void destroy(Object* object);
// Removes one behaviour at the end of the frame.
void destroy(Behaviour* behaviour);

// Keeps the object's root (and everything under it) across scene loads.
void dontDestroyOnLoad(Object* object);
bool isPersistent(const Object* object);
// True when a live persistent root other than `except` has that name.
bool persistentExists(const std::string& name, const Object* except = nullptr);

// Builds objects from layout JSON text as roots of the current scene. Text that is not valid JSON
// creates nothing; a field of the wrong form is skipped. Returns the errors found (one per line)
// or nothing when the text was clean. Used by the scene loader.
std::optional<std::string> loadLayout(const std::string& jsonText);

}  // namespace engine
