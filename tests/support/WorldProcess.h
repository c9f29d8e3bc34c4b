#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kv::test {

// The world program as a script runs it, in a process of its own: its standard output in a pipe the test
// reads, its standard error in a pipe or, for a long run whose log nobody reads, in a file (a full pipe would
// stop the program). Killed when it goes out of scope.
class WorldProcess {
public:
    WorldProcess(const std::string& program, std::vector<std::string> args, std::filesystem::path errorLog = {});
    ~WorldProcess();
    WorldProcess(const WorldProcess&) = delete;
    WorldProcess& operator=(const WorldProcess&) = delete;

    // The next line of standard output (or error, when it is a pipe); empty at its end.
    std::string readLine(bool fromErr = false);
    std::string readAll(bool fromErr);
    // The ports the started program printed (http=HOST:PORT, game=HOST:PORT, data=FILE), 0 for a line that
    // did not come.
    struct Ports {
        int http = 0;
        int game = 0;
    };
    Ports readPorts();
    int stop(int signal);
    int wait();

private:
    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
    bool m_exited = false;
};

} // namespace kv::test
