#include "net/NoobHub.hpp"

#include <charconv>

#include "net/Multiplayer.hpp"
#include "net/Poruka.hpp"
#include "net/Slanje.hpp"
#include "platform/wire/frames.hpp"
#include "state/Main_menu.hpp"

namespace {

// The whole text must be a number from 0 to 65535. "80a" and "70000" both give 0, which
// setupSocket refuses.
int procitajPort(const std::string& tekst) {
    int port = 0;
    const char* kraj = tekst.data() + tekst.size();
    auto [p, ec] = std::from_chars(tekst.data(), kraj, port);
    if (ec != std::errc() || p != kraj || port < 0 || port > 65535) return 0;
    return port;
}

}  // namespace

NoobHub::NoobHub()
    : NoobHub(Main_menu::DecryptString(Main_menu::serverAdr),
              procitajPort(Main_menu::DecryptString(Main_menu::serverPrt))) {}

NoobHub::NoobHub(std::string h, int p) : host(std::move(h)), port(p) {
    receiveMsg.reserve(kBufferSize);
}

bool NoobHub::setupSocket() {
    if (port <= 0 || host.empty()) return false;
    // The new connection replaces the old one only once it is open.
    auto nova = std::make_unique<platform::TcpClient>();
    // connect returns an error on failure; the old socket then stays in use.
    if (nova->connect(host, port, connectTimeout)) return false;
    tcp_socket = std::move(nova);
    socket_ready = true;
    return true;
}

void NoobHub::subscribe(const std::string& channel) {
    if (!socket_ready) return;
    kanal = channel;
    // Keeps the part before the ID, so "r5|77" gives "r5", which JeSoba compares with the room
    // name.
    kanal2 = channel.substr(0, channel.find('|'));
    const auto cilj = wire::splitSubscribe(channel);
    // A failed write is noticed by the next message write, which reconnects.
    (void)tcp_socket->write(wire::encodeSubscribe(cilj.channel, cilj.id), writeTimeout);
}

void NoobHub::unsubscribe() {
    closeSocket();
}

void NoobHub::closeSocket() {
    if (!socket_ready) return;
    tcp_socket->closeAfterPeer(closeTimeout);
    socket_ready = false;
}

bool NoobHub::send(const std::string& data) {
    if (samostalnaIgra || !socket_ready) return true;
    const bool zadnja = napustena();
    if (zadnja && (zadnjaPoslata_ || data != zadnja_)) return true;
    if (tcp_socket->write(wire::encodeMessage(data), writeTimeout)) return false;
    if (zadnja) {
        zadnjaPoslata_ = true;
        closeSocket();
    }
    return true;
}

void NoobHub::PosaljiZadnju(const std::string& data, bool queued) {
    if (napustena()) return;
    if (queued) sendData(data);
    zadnja_ = data;
    if (!queued) {
        (void)send(data);
        zadnjaPoslata_ = true;  // written or not, nothing goes after it
        closeSocket();
    }
}

void NoobHub::sendData(const std::string& data) {
    if (samostalnaIgra || napustena()) return;
    Slanje::poruke.push_back(SaljiClass{weak_from_this().lock(), data});
}

void NoobHub::receiveData() {
    if (samostalnaIgra || !socket_ready) return;
    if (tcp_socket->dataAvailable()) {
        auto r = tcp_socket->readText(kBufferSize);
        if (r.error.empty()) receiveMsg += r.data;
    }
    // At most kFramesPerStep messages are handled per call. The rest, and a message whose end has
    // not arrived, wait in receiveMsg for the next call.
    for (int i = 0; i < kFramesPerStep; ++i) {
        const auto start = receiveMsg.find(wire::kMessageStart);
        if (start == std::string::npos) break;
        const auto tijelo = start + wire::kMessageStart.size();
        const auto end = receiveMsg.find(wire::kMessageEnd, tijelo);
        if (end == std::string::npos) break;
        const std::string body = receiveMsg.substr(tijelo, end - tijelo);
        // Text in front of the start mark is removed along with the message.
        receiveMsg.erase(0, end + wire::kMessageEnd.size());
        PosaljiPrijem(body);
        Razvrstaj(body);
    }
    // Limits what an unfinished message can pile up. Text from the last start mark is kept if it
    // fits the limit; otherwise everything is discarded.
    if (receiveMsg.size() > kMaxPending) {
        const auto start = receiveMsg.rfind(wire::kMessageStart);
        if (start == std::string::npos || receiveMsg.size() - start > kMaxPending) {
            receiveMsg.clear();
        } else {
            receiveMsg.erase(0, start);
        }
    }
}

void NoobHub::clearData() {
    if (socket_ready) {
        while (tcp_socket->dataAvailable()) {
            auto r = tcp_socket->read(kBufferSize);
            if (r.data.empty()) break;
        }
    }
    receiveMsg.clear();
    poruke.clear();
}

bool NoobHub::JeSoba() const {
    return Multiplayer::sobaMultiplayer && kanal2 == *Multiplayer::sobaMultiplayer;
}

// Answers "Odg#88#3" with "JPr#Odg#88#3". Acknowledgements themselves are not acknowledged, or two
// devices would answer each other endlessly; presence signs, leave messages and own lines are
// skipped too.
void NoobHub::PosaljiPrijem(const std::string& temp) {
    if (!JeSoba()) return;
    const auto polja = poruka::Podijeli(temp, '#');
    if (polja.size() < 2) return;
    if (polja[0] == "IZ" || polja[0] == "Tu" || polja[0] == "JPr") return;
    if (polja[1] == Main_menu::igrac_ID) return;
    sendData("JPr#" + temp);
}

void NoobHub::Razvrstaj(const std::string& body) {
    const auto prvo = body.substr(0, body.find('#'));
    if (prvo == "JPr") {
        if (body.size() <= 4) return;
        const std::string potvrda = body.substr(4);
        auto& lista = Slanje::poslatePoruke;
        // The acknowledgement repeats the full original text after "JPr#", so each sent entry with
        // exactly that text counts as delivered.
        std::erase_if(lista, [&](const SaljiClass& s) { return s.poruka == potvrda; });
        return;
    }
    if (prvo == "V") return;
    poruke.push_back(body);
}
