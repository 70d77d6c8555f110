#pragma once
// A connection to the test server that loses the answer of a commit, as a server that
// stops, or a network cut, at that very moment loses it: a relay on a socket of its own
// between the program and the test server's socket. Armed, it cuts the next COMMIT the
// program sends, either after the server has answered it (the commit went through, the
// program never hears so) or before the server sees it (the server rolls the work back
// when the connection goes); or it cuts the program off at once and holds the COMMIT
// back, the server's side of the connection open: forwarded a moment later (a COMMIT
// still on its way, which the server carries out after the program lost its answer), or
// never (the server keeps the session with its transaction open until the session is
// ended). Either way the program's side of the connection is closed; every connection
// made through the relay afterwards passes untouched.
//
//     testenv::CommitCutter cutter;
//     plat::Db db = plat::Db::open("cut", cutter.params());
//     cutter.arm(testenv::CommitCutter::AfterTheServerAnswers);
#include <QDir>
#include <QFile>
#include <QString>
#include <QUuid>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/db.h"
#include "tests/support/test_env.h"

namespace testenv {

class CommitCutter {
public:
    enum Cut { Nothing, AfterTheServerAnswers, BeforeTheServerSeesIt, ForwardedLater, HeldBack };

    CommitCutter()
        : path_(QDir::tempPath() + QStringLiteral("/sotrava-cut-") +
                QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".sock"))
    {
        listen_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un a = address(path_);
        if (::bind(listen_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 16) != 0)
            ADD_FAILURE() << "the relay's socket " << path_.toStdString() << " could not be made";
        accepting_ = std::thread([this] { acceptLoop(); });
    }
    ~CommitCutter()
    {
        stop_ = true;
        accepting_.join();
        ::close(listen_);
        {
            std::lock_guard<std::mutex> g(mutex_);
            for (auto& p : pairs_) {
                ::shutdown(p->client, SHUT_RDWR);
                ::shutdown(p->server, SHUT_RDWR);
            }
        }
        for (auto& p : pairs_) {
            p->relay.join();
            ::close(p->client);
            ::close(p->server);
        }
        QFile::remove(path_);
    }
    CommitCutter(const CommitCutter&) = delete;
    CommitCutter& operator=(const CommitCutter&) = delete;

    /// The test database's connection through the relay.
    plat::ConnectionParams params() const
    {
        plat::ConnectionParams p = serverParams();
        p.database = databaseName();
        p.socket = path_;
        return p;
    }
    /// Cuts the next COMMIT that any connection through the relay sends (ForwardedLater:
    /// passed on `laterMs` after the cut).
    void arm(Cut how, int laterMs = 50)
    {
        laterMs_ = laterMs;
        cut_ = how;
    }
    /// True once the armed cut was made.
    bool cutMade() const { return made_; }
    /// While set, every new connection through the relay is closed at once (a server
    /// that cannot be reached yet).
    void refuseConnections(bool refuse) { refuse_ = refuse; }

private:
    struct Pair {
        int client = -1;
        int server = -1;
        std::thread relay;
    };

    static sockaddr_un address(const QString& path)
    {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(path);
        std::memcpy(a.sun_path, p.constData(), std::min<size_t>(size_t(p.size()), sizeof a.sun_path - 1));
        return a;
    }

    void acceptLoop()
    {
        while (!stop_) {
            pollfd pf{listen_, POLLIN, 0};
            if (::poll(&pf, 1, 50) <= 0) continue;
            const int client = ::accept(listen_, nullptr, nullptr);
            if (client < 0) continue;
            if (refuse_) {
                ::close(client);
                continue;
            }
            const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const sockaddr_un a = address(qEnvironmentVariable("SOTRAVA_TEST_SOCKET"));
            if (::connect(server, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
                ::close(client);
                ::close(server);
                continue;
            }
            auto p = std::make_unique<Pair>();
            p->client = client;
            p->server = server;
            Pair* raw = p.get();
            std::lock_guard<std::mutex> g(mutex_);
            p->relay = std::thread([this, raw] { relay(*raw); });
            pairs_.push_back(std::move(p));
        }
    }

    static bool sendAll(int fd, const char* data, size_t n)
    {
        while (n > 0) {
            const ssize_t w = ::send(fd, data, n, MSG_NOSIGNAL);
            if (w <= 0) return false;
            data += w;
            n -= size_t(w);
        }
        return true;
    }

    // Whether a packet the program sends is a COMMIT (a text query, command 3).
    static bool isCommit(const QByteArray& payload)
    {
        return payload.size() > 1 && payload[0] == 0x03 &&
               payload.mid(1).trimmed().toUpper().startsWith("COMMIT");
    }

    void relay(Pair& p)
    {
        QByteArray fromClient;  // bytes of the program not yet passed on, cut into packets
        char buf[65536];
        bool open = true;
        while (open) {
            pollfd pf[2] = {{p.client, POLLIN, 0}, {p.server, POLLIN, 0}};
            if (::poll(pf, 2, 200) < 0) break;
            if (pf[1].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(p.server, buf, sizeof buf, 0);
                if (n <= 0 || !sendAll(p.client, buf, size_t(n))) open = false;
            }
            if (!open || !(pf[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::recv(p.client, buf, sizeof buf, 0);
            if (n <= 0) break;
            fromClient.append(buf, n);
            // Whole packets pass one by one: a header of three bytes of length and one of
            // sequence, then the payload.
            while (open && fromClient.size() >= 4) {
                const int length = int(uchar(fromClient[0])) | int(uchar(fromClient[1])) << 8 |
                                   int(uchar(fromClient[2])) << 16;
                if (fromClient.size() < 4 + length) break;
                const QByteArray packet = fromClient.left(4 + length);
                fromClient.remove(0, 4 + length);
                Cut how = cut_;
                if (how != Nothing && isCommit(packet.mid(4)) && cut_.compare_exchange_strong(how, Nothing)) {
                    made_ = true;
                    if (how == ForwardedLater || how == HeldBack) ::shutdown(p.client, SHUT_RDWR);
                    if (how == ForwardedLater) std::this_thread::sleep_for(std::chrono::milliseconds(laterMs_.load()));
                    if (how == HeldBack) {
                        // The server's side stays open until the server ends the session.
                        while (!stop_) {
                            pollfd ended{p.server, POLLIN, 0};
                            if (::poll(&ended, 1, 100) > 0 && ::recv(p.server, buf, sizeof buf, 0) <= 0) break;
                        }
                    }
                    if (how == AfterTheServerAnswers || how == ForwardedLater) {
                        sendAll(p.server, packet.constData(), size_t(packet.size()));
                        // The server's answer is read and thrown away: the commit is done.
                        pollfd answer{p.server, POLLIN, 0};
                        if (::poll(&answer, 1, 30000) > 0) (void)::recv(p.server, buf, sizeof buf, 0);
                    }
                    open = false;
                    break;
                }
                if (!sendAll(p.server, packet.constData(), size_t(packet.size()))) open = false;
            }
        }
        // Closed once the relay is joined, so that no other socket takes the number meanwhile.
        ::shutdown(p.client, SHUT_RDWR);
        ::shutdown(p.server, SHUT_RDWR);
    }

    QString path_;
    int listen_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<Cut> cut_{Nothing};
    std::atomic<bool> made_{false};
    std::atomic<bool> refuse_{false};
    std::atomic<int> laterMs_{50};
    std::thread accepting_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Pair>> pairs_;
};

/// The program's shared connection through a relay for the life of this object; the
/// test server's own again afterwards.
class SharedConnectionThrough {
public:
    explicit SharedConnectionThrough(const CommitCutter& cutter)
    {
        plat::Db::open(QString::fromLatin1(plat::Db::kSharedName), cutter.params());
    }
    ~SharedConnectionThrough()
    {
        plat::ConnectionParams p = serverParams();
        p.database = databaseName();
        plat::Db::open(QString::fromLatin1(plat::Db::kSharedName), p);
    }
    SharedConnectionThrough(const SharedConnectionThrough&) = delete;
    SharedConnectionThrough& operator=(const SharedConnectionThrough&) = delete;
};

} // namespace testenv
