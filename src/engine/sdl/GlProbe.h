#pragma once
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace Engine {

// Asks a child process which OpenGL renderer this display gives (GL_RENDERER).
// Loading an OpenGL driver to find out would keep it in the game for good:
// Mesa's llvmpipe leaves some thirty threads and eighty megabytes behind
// even once its context is gone. The child opens SDL video, a hidden 1 x 1
// OpenGL window and a context of its own, answers and exits; the game
// opens its window meanwhile. Start it before SDL starts in this process
// (the child must not share the parent's display connection).
class GlProbe {
public:
    GlProbe();
    GlProbe(const GlProbe&) = delete;
    GlProbe& operator=(const GlProbe&) = delete;
    ~GlProbe();

    // GL_RENDERER, or empty when the child found no OpenGL or did not answer
    // within `timeout` (it is then stopped).
    std::string Answer(std::chrono::milliseconds timeout);
    // Without waiting: the answer once the child has given it, else none.
    std::optional<std::string> Poll();

private:
    // Reads what is there within `timeout`; true once the child has closed its end.
    bool Read(std::chrono::milliseconds timeout);
    void Reap();

    std::string _answer;

    int _fd = -1;
    pid_t _child = -1;
};

}  // namespace Engine
