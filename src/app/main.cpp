// The headless client: boots the engine stand-in over the given folders,
// builds the first scene (the launch agent) and runs frames until the run
// ends, a quit is asked for, or the frame limit is reached.
//
//   vaskor_client --persistent DIR --streaming DIR [--temp DIR] [--data DIR]
//                 [--frames N] [--fps N] [--development] [--input FILE]
//
// --input FILE replays taps, keys and typing, one command a line (see
// InputReplay.h); a command that cannot be done fails the run (exit 3).
//
// These are the engine host's own options; the client itself reads no
// command line.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ClientHost.h"

int main(int argc, char** argv) {
    vaskor::app::HostOptions opts;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vaskor_client: %s needs a value\n", what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--persistent") {
            opts.persistent = next("--persistent");
        } else if (a == "--streaming") {
            opts.streaming = next("--streaming");
        } else if (a == "--temp") {
            opts.temp = next("--temp");
        } else if (a == "--data") {
            opts.data = next("--data");
        } else if (a == "--frames") {
            opts.frameLimit = std::atoi(next("--frames").c_str());
        } else if (a == "--fps") {
            opts.fps = std::atoi(next("--fps").c_str());
        } else if (a == "--input") {
            opts.inputFile = next("--input");
        } else if (a == "--development") {
            opts.development = true;
        } else if (a == "--help" || a == "-h") {
            std::printf("usage: vaskor_client --persistent DIR --streaming DIR [--temp DIR] [--data DIR] [--frames N] [--fps N] [--development] [--input FILE]\n");
            return 0;
        } else {
            std::fprintf(stderr, "vaskor_client: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (opts.persistent.empty() || opts.streaming.empty()) {
        std::fprintf(stderr, "vaskor_client: --persistent and --streaming are required\n");
        return 2;
    }
    try {
        return vaskor::app::RunClient(opts);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vaskor_client: %s\n", e.what());
        return 1;
    }
}
