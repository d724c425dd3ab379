#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace cl::test {

// A shell command line that runs `command` with bounded CPU time (seconds) and memory, so a reader
// that regresses into reading for ever ends with a signal instead of eating the machine. The sanitizer
// build reserves terabytes of address space: it gets the sanitizer's own resident limit instead.
inline std::string bounded_command(const std::string& command, int cpu_seconds = 20, int megabytes = 1024) {
#if defined(__SANITIZE_ADDRESS__)
    return "ulimit -t " + std::to_string(cpu_seconds) +
           "; ASAN_OPTIONS=$ASAN_OPTIONS:hard_rss_limit_mb=" + std::to_string(megabytes) + " exec " + command;
#else
    return "ulimit -t " + std::to_string(cpu_seconds) + "; ulimit -v " +
           std::to_string(megabytes * 1024 * 4) + "; exec " + command;
#endif
}

// The game binary as a child process with its standard input and output on pipes.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            std::vector<char*> args;
            for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_child_ = in[1];
        from_child_ = out[0];
    }
    ~ChildProcess() {
        close_input();
        if (from_child_ >= 0) close(from_child_);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }
    // SIGKILL now, wherever the child is, and reap it
    void kill_now() {
        if (pid_ <= 0 || reaped_) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        reaped_ = true;
    }
    void send_signal(int sig) {
        if (pid_ > 0 && !reaped_) kill(pid_, sig);
    }
    void write_line(const std::string& line) {
        const std::string s = line + "\n";
        if (::write(to_child_, s.data(), s.size()) < 0) {
        }
    }
    void close_input() {
        if (to_child_ >= 0) close(to_child_);
        to_child_ = -1;
    }
    // the next line the child wrote; empty with `timed_out` set if none came in time
    std::string read_line(int timeout_ms, bool* timed_out = nullptr) {
        if (timed_out) *timed_out = false;
        for (;;) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            pollfd p{from_child_, POLLIN, 0};
            if (poll(&p, 1, timeout_ms) <= 0) {
                if (timed_out) *timed_out = true;
                return {};
            }
            char chunk[4096];
            const ssize_t n = ::read(from_child_, chunk, sizeof chunk);
            if (n <= 0) {
                std::string rest;
                rest.swap(buffer_);
                return rest;
            }
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // every remaining line of output, then the exit code
    int finish(std::vector<std::string>* lines = nullptr) {
        close_input();
        char chunk[4096];
        for (;;) {
            pollfd p{from_child_, POLLIN, 0};
            if (poll(&p, 1, 60000) <= 0) break;
            const ssize_t n = ::read(from_child_, chunk, sizeof chunk);
            if (n <= 0) break;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
        std::size_t at = 0;
        while (at < buffer_.size()) {
            std::size_t nl = buffer_.find('\n', at);
            if (nl == std::string::npos) nl = buffer_.size();
            if (lines) lines->push_back(buffer_.substr(at, nl - at));
            at = nl + 1;
        }
        buffer_.clear();
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    int to_child_ = -1, from_child_ = -1;
    // Once set, the process id is not signalled again, as the system may have given it to another
    // process.
    bool reaped_ = false;
    std::string buffer_;
};

}  // namespace cl::test
