#include "server/relay/counters.hpp"

namespace relay {

const char* dropName(Drop drop) {
    switch (drop) {
        case Drop::NotSubscribed:
            return "not_subscribed";
        case Drop::SenderMismatch:
            return "sender_mismatch";
        case Drop::RelayOnlyKind:
            return "relay_only_kind";
        case Drop::BadSubscribe:
            return "bad_subscribe";
        case Drop::TooLong:
            return "too_long";
        case Drop::RoomRefused:
            return "room_refused";
        case Drop::IdTaken:
            return "id_taken";
        case Drop::BadRequest:
            return "bad_request";
        case Drop::OnlineListLimit:
            return "online_list_limit";
        case Drop::PublishLimit:
            return "publish_limit";
        case Drop::SubscribeLimit:
            return "subscribe_limit";
        case Drop::ReceiverLimit:
            return "receiver_limit";
        case Drop::Replaced:
            return "replaced";
        case Drop::FrameTooLarge:
            return "frame_too_large";
        case Drop::InputOverflow:
            return "input_overflow";
        case Drop::SlowConsumer:
            return "slow_consumer";
        case Drop::DrainTimeout:
            return "drain_timeout";
        case Drop::OutputBudget:
            return "output_budget";
        case Drop::Count:
            break;
    }
    return "unknown";
}

std::string Counters::summary() const {
    std::string s = "connections=" + std::to_string(connectionsOpen) +
                    " accepted=" + std::to_string(connectionsAccepted) +
                    " frames_in=" + std::to_string(framesIn) + " frames_out=" + std::to_string(framesOut) +
                    " pairings=" + std::to_string(pairings) + " unsent_bytes=" + std::to_string(unsentBytes) +
                    " unsent_peak=" + std::to_string(unsentPeak) + " draining=" + std::to_string(draining);
    // Index 0 is NotSubscribed and gives " drop_not_subscribed=" and its total. Zero totals are
    // written too, so the line has the same keys each time.
    for (std::size_t i = 0; i < drops.size(); ++i) {
        s += " drop_";
        s += dropName(static_cast<Drop>(i));
        s += '=';
        s += std::to_string(drops[i]);
    }
    return s;
}

}  // namespace relay
