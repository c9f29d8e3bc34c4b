/*
 * Forks and execs a program with its output wired to pipes, reads those pipes with blocking calls,
 * and reaps the child. The pid and the exited flag together tell whether a child is left to signal
 * or wait for, so stop(), wait() and the destructor look at both first.
 */
#include "tests/support/WorldProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace kv::test {

WorldProcess::WorldProcess(const std::string& program, std::vector<std::string> args, std::filesystem::path errorLog)
{
    int out[2];
    int err[2] = {-1, -1};
    if (::pipe(out) != 0)
        return;
    if (errorLog.empty()) {
        if (::pipe(err) != 0)
            return;
    } else {
        // err[0] stays -1 here, so reading standard error later gives an empty string at once.
        err[1] = ::open(errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(out[1], 1);
        if (err[1] >= 0)
            ::dup2(err[1], 2);
        ::close(out[0]);
        if (err[0] >= 0)
            ::close(err[0]);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (std::string& a : args)
            argv.push_back(a.data());
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    if (err[1] >= 0)
        ::close(err[1]);
    m_out = out[0];
    m_err = err[0];
}

WorldProcess::~WorldProcess()
{
    if (m_pid > 0 && !m_exited) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0)
        ::close(m_out);
    if (m_err >= 0)
        ::close(m_err);
}

std::string WorldProcess::readLine(bool fromErr)
{
    const int fd = fromErr ? m_err : m_out;
    std::string line;
    char c;
    // One byte a read, so nothing past the newline is taken and the next call goes on exactly
    // there. An empty line and the end of output both give an empty string.
    while (fd >= 0 && ::read(fd, &c, 1) == 1) {
        if (c == '\n')
            return line;
        line += c;
    }
    return line;
}

std::string WorldProcess::readAll(bool fromErr)
{
    const int fd = fromErr ? m_err : m_out;
    std::string text;
    char buffer[4096];
    // Goes on until the pipe's write ends are closed, so it blocks while the program runs and
    // keeps its output open.
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof(buffer))) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

WorldProcess::Ports WorldProcess::readPorts()
{
    Ports ports;
    for (int i = 0; i < 3; ++i) {
        const std::string line = readLine();
        const auto colon = line.rfind(':');
        if (colon == std::string::npos)
            continue;
        const int port = std::atoi(line.c_str() + colon + 1);
        if (line.rfind("game=", 0) == 0)
            ports.game = port;
        else if (line.rfind("http=", 0) == 0)
            ports.http = port;
    }
    return ports;
}

int WorldProcess::stop(int signal)
{
    if (m_pid <= 0 || m_exited)
        return -1;
    ::kill(m_pid, signal);
    return wait();
}

int WorldProcess::wait()
{
    if (m_pid <= 0 || m_exited)
        return -1;
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_exited = true;
    // A child ended by a signal has no exit status and gives -1, as a repeated call does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace kv::test
