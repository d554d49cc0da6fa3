#pragma once
// The promotion screen's video, played by a stand-in: a clip is a list of sprite names shown at a
// frame rate. Like a real player it must be prepared before it plays (the prepared handler fires
// from advance(), a frame later), it loops, and stopping rewinds it and drops the preparation.

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct VideoClip {
    std::vector<std::string> frames;  // sprite names, in order
    float framesPerSecond = 12;
};

struct VideoScript {
    float prepareSeconds = 0.1f;
    bool preparationFails = false;  // preparation never completes
};

class VideoPlayer {
public:
    void setClip(VideoClip clip);
    void setLooping(bool loop) { looping_ = loop; }
    bool looping() const { return looping_; }

    void prepare();
    bool isPreparing() const { return preparing_; }
    bool isPrepared() const { return prepared_; }
    // Set or cleared by the owner; called once each time a preparation completes.
    void setPreparedHandler(std::function<void()> handler) { onPrepared_ = std::move(handler); }

    void play();  // prepares first when needed, then plays
    void stop();  // back to the first frame, not prepared
    bool isPlaying() const { return playing_; }

    void advance(float seconds);

    // The sprite of the frame on show ("" before the clip is prepared or when it is empty).
    const std::string& currentFrame() const;
    int frameIndex() const { return frame_; }
    VideoScript& script() { return script_; }

private:
    VideoClip clip_;
    VideoScript script_;
    bool looping_ = true;
    bool preparing_ = false, prepared_ = false, playing_ = false, playWhenPrepared_ = false;
    float prepareLeft_ = 0, frameTime_ = 0;
    int frame_ = 0;
    std::function<void()> onPrepared_;
};

}  // namespace platform
