// A local update service and content server for development runs of the
// headless client:
//
//   vaskor_devserver [--port N] [--port-file FILE] --content DIR --version 1.0.0
//
// Without --port (or with --port 0) it takes a free port of the loopback
// interface; --port-file gets the port number once it listens, so a script
// can point the client's build configuration at it.
//
// POST /version (form "channelId=...&groupId=...&AppVersion=...") answers
//   {"op":0,"err":0,"version":"<version>","cdnlist":["http://127.0.0.1:<port>/"]}
// POST /point (the client's funnel events, a form) answers "ok" and prints
//   "vaskor_devserver: point <step> <message>" for each event,
// and GET /<path> serves DIR/<path>, so a content tree laid out as
// DIR/android/<version>/VersionInfos.vis and .../AssetBundles/<bundle> is what
// the client's hot update fetches. Paths that leave DIR are refused. It runs
// until it is killed (scripts/run.sh stops it when the client ends).

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The HTTP library is a shared library built without ThreadSanitizer. On its
// first requests it fills function-local tables (the request methods it
// accepts, among others) that every later request reads; a worker thread
// that finds one already filled reads it behind a guard check the sanitizer
// cannot see, so under the sanitizer the client's first downloads, served at
// once, are reported as a race inside the library. Serving a GET, a missing
// GET and a POST on a throwaway server whose threads are joined before the
// real one starts fills that state ordered before everything that follows.
// Outside the sanitizer it costs a few milliseconds at start.
void PrimeHttpLibrary() {
    httplib::Server primer;
    primer.Get("/file", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    primer.Post("/post", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    const int port = primer.bind_to_any_port("127.0.0.1");
    if (port <= 0) return;
    std::thread serving([&] { primer.listen_after_bind(); });
    for (int i = 0; i < 200 && !primer.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(2);
        client.set_read_timeout(2);
        client.Get("/file", {{"Range", "bytes=0-0"}});
        client.Get("/missing");
        client.Post("/post", "step=1&message=m", "application/x-www-form-urlencoded");
    }
    primer.stop();
    serving.join();
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string portFile;
    std::string content = ".";
    std::string version = "1.0.0";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--port") {
            port = std::atoi(argv[i + 1]);
            if (port < 0 || port > 65535) {
                std::fprintf(stderr, "vaskor_devserver: port %s out of range\n", argv[i + 1]);
                return 2;
            }
        } else if (a == "--port-file") {
            portFile = argv[i + 1];
        } else if (a == "--content") {
            content = argv[i + 1];
        } else if (a == "--version") {
            version = argv[i + 1];
        } else {
            std::fprintf(stderr, "vaskor_devserver: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    std::error_code dirError;
    if (!fs::is_directory(content, dirError)) {
        std::fprintf(stderr, "vaskor_devserver: content folder %s does not exist\n", content.c_str());
        return 1;
    }
    const fs::path root = fs::weakly_canonical(content);
    PrimeHttpLibrary();
    httplib::Server srv;
    srv.Post("/version", [&](const httplib::Request&, httplib::Response& res) {
        nlohmann::json j = {{"op", 0}, {"err", 0}, {"version", version},
                            {"cdnlist", {"http://127.0.0.1:" + std::to_string(port) + "/"}}};
        res.set_content(j.dump(), "application/json");
    });
    srv.Post("/point", [](const httplib::Request& req, httplib::Response& res) {
        // One line per event; line breaks in the message stay escaped.
        std::string message = req.get_param_value("message");
        std::string shown;
        for (char c : message) {
            if (c == '\n') shown += "\\n";
            else if (c == '\r') shown += "\\r";
            else shown += c;
        }
        std::printf("vaskor_devserver: point %s %s\n", req.get_param_value("step").c_str(), shown.c_str());
        std::fflush(stdout);
        res.set_content("ok", "text/plain");
    });
    srv.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        const fs::path file = fs::weakly_canonical(root / fs::path(req.path).relative_path());
        const auto rel = file.lexically_relative(root);
        if (rel.empty() || *rel.begin() == ".." || !fs::is_regular_file(file)) {
            res.status = 404;
            return;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        res.set_content(ss.str(), "application/octet-stream");
    });
    const int wanted = port;
    port = wanted == 0 ? srv.bind_to_any_port("127.0.0.1") : (srv.bind_to_port("127.0.0.1", wanted) ? wanted : -1);
    if (port <= 0) {
        std::fprintf(stderr, "vaskor_devserver: cannot listen on 127.0.0.1:%d: %s\n", wanted,
                     wanted == 0 ? "no free port" : "the port is taken or not allowed");
        return 1;
    }
    if (!portFile.empty()) {
        // Written whole under another name, then renamed: a reader never sees
        // half a number.
        const std::string tmp = portFile + ".tmp";
        std::ofstream(tmp) << port << "\n";
        std::error_code ec;
        fs::rename(tmp, portFile, ec);
        if (ec) {
            std::fprintf(stderr, "vaskor_devserver: cannot write %s: %s\n", portFile.c_str(), ec.message().c_str());
            return 1;
        }
    }
    std::printf("vaskor_devserver: http://127.0.0.1:%d/ serving %s (version %s)\n", port, root.string().c_str(), version.c_str());
    std::fflush(stdout);
    return srv.listen_after_bind() ? 0 : 1;
}
