#pragma once
// The relay client: one TCP connection to the relay and one channel on it. The lobby connection
// (Main_menu::server) and the match connection (Multiplayer::server2) are two of these. Input is
// polled by the owner; the client never reads on its own.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/tcp/tcp_client.hpp"

class NoobHub : public std::enable_shared_from_this<NoobHub> {
public:
    // Host and port come from the enciphered settings at construction.
    NoobHub();
    NoobHub(std::string host, int port);
    NoobHub(const NoobHub&) = delete;
    NoobHub& operator=(const NoobHub&) = delete;

    std::string host;
    int port = 0;
    // The raw inbox: frame bodies in arrival order, without acknowledgements and reconnect notices.
    std::vector<std::string> poruke;
    bool socket_ready = false;
    std::string receiveMsg;
    std::string kanal;   // "<channel>|<Player ID>" of the last subscribe
    std::string kanal2;  // the channel name
    bool samostalnaIgra = false;

    // Connect and write never hold the frame longer than these.
    static inline std::chrono::milliseconds connectTimeout{3000};
    static inline std::chrono::milliseconds writeTimeout{2000};
    // A close waits at most this long for the relay to read what was written last.
    static inline std::chrono::milliseconds closeTimeout{500};
    static constexpr std::size_t kBufferSize = 2048;
    static constexpr int kFramesPerStep = 30;
    // Pending text beyond this that holds no frame start is dropped: a peer that never ends a frame
    // must not grow it without bound.
    static constexpr std::size_t kMaxPending = 256 * 1024;

    bool setupSocket();
    void subscribe(const std::string& channel);
    void unsubscribe();
    // Closes so that the relay still reads the last frame written (a leave, a withdrawal).
    void closeSocket();
    bool send(const std::string& data);
    void sendData(const std::string& data);
    // The player leaves the match: `data` is written at once or through the queue, and from then on
    // it is the only frame this connection writes; the connection closes once it is written.
    // Anything else sent or queued after the leave, resends included, is dropped.
    void PosaljiZadnju(const std::string& data, bool queued);
    bool napustena() const { return !zadnja_.empty(); }
    void receiveData();
    void clearData();

    // This client's channel is the current room.
    bool JeSoba() const;

private:
    void PosaljiPrijem(const std::string& temp);
    void Razvrstaj(const std::string& body);
    std::string zadnja_;  // the leave frame, once the player has left
    bool zadnjaPoslata_ = false;
    std::unique_ptr<platform::TcpClient> tcp_socket = std::make_unique<platform::TcpClient>();
};
