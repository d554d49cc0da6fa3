#pragma once
// One queued or awaiting relay message: the connection it goes out on and its text. The entry
// keeps its connection alive; a closed connection only swallows the write.

#include <memory>
#include <string>

class NoobHub;

struct SaljiClass {
    std::shared_ptr<NoobHub> server;
    std::string poruka;
};
