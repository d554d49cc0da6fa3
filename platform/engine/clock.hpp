#pragma once
// The two clocks. Game time is the scaled time since start and stands still at time scale 0; real
// time since start is not scaled. Both move only when a frame runs (by that frame's time) or when
// real time is advanced on its own (advanceRealTime: the app was away). With a window the loop
// feeds measured time; headless and in tests each frame is exactly 1 / targetFrameRate on both
// clocks (game time scaled as usual).

namespace engine {

float time();                  // game time, seconds
float deltaTime();             // game time of the current frame (scaled)
float unscaledDeltaTime();     // real time of the current frame
float realtimeSinceStartup();  // real time, seconds
double timeExact();            // the same clocks in double precision
double realtimeExact();
int frameCount();  // frames begun since start (the first frame is 1)

float timeScale();
void setTimeScale(float scale);  // negative values count as 0

int targetFrameRate();
void setTargetFrameRate(int fps);  // 0 or less: 30 (also the default)
double frameTime();                // 1 / targetFrameRate

// Real time passes without a frame (the app in the background, or a test modelling that).
void advanceRealTime(double seconds);

// The size of the screen the game is laid out for (the canvas unless a test says otherwise).
int screenWidth();
int screenHeight();
void setScreenSize(int width, int height);

}  // namespace engine
