#pragma once

namespace app {

// Binds every scene name of the game to its set-up.
void registerScenes();
// The small scene "Proba" that automation tests drive (--sample-scene); its layout comes from
// the test assets.
void registerSampleScene();

}  // namespace app
