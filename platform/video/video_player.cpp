/*
 * Steps a clip through its states by the time handed to advance(): idle, preparing for the
 * scripted delay, prepared, playing. A play() before preparation is remembered and takes effect
 * when the countdown ends, while stop() clears all of it and setClip() stops first, so a frame
 * index never outlives its clip.
 */
#include "platform/video/video_player.hpp"

namespace platform {

void VideoPlayer::setClip(VideoClip clip) {
    stop();
    clip_ = std::move(clip);
}

void VideoPlayer::prepare() {
    if (prepared_ || preparing_) return;
    preparing_ = true;
    prepareLeft_ = script_.prepareSeconds;
}

void VideoPlayer::play() {
    if (prepared_) {
        playing_ = true;
        return;
    }
    playWhenPrepared_ = true;
    prepare();
}

void VideoPlayer::stop() {
    playing_ = preparing_ = prepared_ = playWhenPrepared_ = false;
    frame_ = 0;
    frameTime_ = 0;
}

void VideoPlayer::advance(float seconds) {
    if (!(seconds > 0)) return;
    if (preparing_) {
        if (script_.preparationFails || clip_.frames.empty()) return;
        prepareLeft_ -= seconds;
        if (prepareLeft_ > 0) return;
        preparing_ = false;
        prepared_ = true;
        if (playWhenPrepared_) playing_ = true;
        playWhenPrepared_ = false;
        // Called from a copy, with the state already settled, so the handler may replace itself or
        // call stop().
        if (auto handler = onPrepared_) handler();
        return;  // the first frame shows for a whole frame time from here
    }
    if (!playing_ || clip_.frames.empty() || !(clip_.framesPerSecond > 0)) return;
    frameTime_ += seconds;
    const float step = 1.0f / clip_.framesPerSecond;
    const int count = static_cast<int>(clip_.frames.size());
    // Leftover time is carried over: at 12 frames a second, 0.2 s moves on two frames and keeps
    // about 0.033 s.
    while (frameTime_ >= step) {
        frameTime_ -= step;
        if (frame_ + 1 < count) {
            ++frame_;
        } else if (looping_) {
            frame_ = 0;
        } else {
            playing_ = false;
            frameTime_ = 0;
            break;
        }
    }
}

const std::string& VideoPlayer::currentFrame() const {
    static const std::string none;
    if (!prepared_ || clip_.frames.empty()) return none;
    return clip_.frames[static_cast<size_t>(frame_)];
}

}  // namespace platform
