#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

#include <cstdio>

int main() {
    mk::Engine engine;
    mk::GameObject* hello = engine.CreateObject("Hello");
    std::printf("created %s\n", hello->Path().c_str());
    for (int i = 0; i < 60; ++i)
        engine.RunFrame(1.0f / 60);
    std::printf("ran %llu frames, game time %.2f s\n", engine.GetTime().FrameCount(),
                engine.GetTime().GameTime());
    return 0;
}
