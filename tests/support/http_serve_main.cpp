// A small HTTP server on 127.0.0.1 for the whole-game checks, built on the tests' own server.
// Usage: http_serve PORT_FILE ROUTE...
//   ROUTE is PATH=FILE (answers GETs of PATH with the file's bytes) or PATH>ADDRESS (answers with a 302 to ADDRESS).
// Writes its port to PORT_FILE once it listens, prints "GET PATH" for every routed GET it answers, and serves
// until it is killed.
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "support/http_test_server.h"

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void logGet(const std::string& path) { std::cout << "GET " << path << std::endl; }

bool addRoute(testsupport::HttpTestServer& server, const std::string& route) {
    std::size_t split = route.find_first_of("=>");
    if (split == std::string::npos || split == 0) return false;
    std::string path = route.substr(0, split);
    std::string value = route.substr(split + 1);
    if (route[split] == '=') {
        server.route(path, [path, body = fileText(value)](const httplib::Request&, httplib::Response& response) {
            logGet(path);
            response.set_content(body, "application/octet-stream");
        });
    } else {
        server.route(path, [path, value](const httplib::Request&, httplib::Response& response) {
            logGet(path);
            response.set_redirect(value);
        });
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: http_serve PORT_FILE PATH=FILE|PATH>ADDRESS...\n";
        return 2;
    }
    testsupport::HttpTestServer server;
    for (int i = 2; i < argc; ++i) {
        if (!addRoute(server, argv[i])) {
            std::cerr << "http_serve: not a route: " << argv[i] << "\n";
            return 2;
        }
    }
    {
        std::ofstream portFile(std::string(argv[1]) + ".part");
        portFile << server.port() << "\n";
    }
    // Whole or absent: the checks wait for the file to appear.
    std::rename((std::string(argv[1]) + ".part").c_str(), argv[1]);
    while (true) std::this_thread::sleep_for(std::chrono::seconds(1));
}
