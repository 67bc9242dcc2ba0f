// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, run by a thread of its own, for
// tests of downloads that must not need the outside network. Each path answers as it was told;
// a path that was not set answers 404. One request per connection.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

struct HttpAnswer {
  int status = 200;
  std::vector<uint8_t> body;
  std::string location;         // sent as Location when not empty
  bool never_answer = false;    // reads the request, then keeps the connection silent
  bool without_length = false;  // no Content-Length: the body ends when the connection closes
  std::chrono::milliseconds delay{0};  // waited before answering (the server answers nothing else)
};

class LocalHttpServer {
 public:
  LocalHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address = Loopback(0);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    port_ = PortOf(listener_);
    thread_ = std::thread([this] { Serve(); });
  }

  ~LocalHttpServer() {
    stopping_ = true;
    thread_.join();
    for (int connection : silent_)
      ::close(connection);
    ::close(listener_);
  }

  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  void Set(const std::string& path, HttpAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int requests() const { return requests_; }  // heads read
  int answered() const { return answered_; }  // answers sent in full

  // A URL on a port where nothing listens: connecting to it is refused. The port stays bound
  // (without listening) for the life of the returned holder, so no one else takes it.
  class RefusingPort {
   public:
    RefusingPort() {
      socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address = Loopback(0);
      ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
      port_ = PortOf(socket_);
    }
    ~RefusingPort() { ::close(socket_); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    std::string Url(const std::string& path) const {
      return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

   private:
    int socket_ = -1;
    int port_ = 0;
  };

 private:
  static sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }
  static int PortOf(int socket) {
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &length);
    return ntohs(bound.sin_port);
  }

  void Serve() {
    while (!stopping_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0)
        continue;
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection >= 0)
        Answer(connection);
    }
  }

  // The request line's path without its query, once the whole head has arrived ("" when it
  // never does).
  static std::string ReadPath(int connection) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
      pollfd waiting{connection, POLLIN, 0};
      if (::poll(&waiting, 1, 2000) <= 0)
        return {};
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0)
        return {};
      head.append(buffer, static_cast<size_t>(got));
    }
    const size_t start = head.find(' ');
    const size_t end = head.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos)
      return {};
    const std::string target = head.substr(start + 1, end - start - 1);
    return target.substr(0, target.find('?'));
  }

  static void Send(int connection, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
      // MSG_NOSIGNAL: a client that gave up must not kill the test with SIGPIPE.
      const ssize_t sent = ::send(connection, bytes, size, MSG_NOSIGNAL);
      if (sent <= 0)
        return;
      bytes += sent;
      size -= static_cast<size_t>(sent);
    }
  }

  void Answer(int connection) {
    const std::string path = ReadPath(connection);
    ++requests_;
    HttpAnswer answer;
    {
      std::lock_guard lock(mutex_);
      auto found = answers_.find(path);
      answer = found != answers_.end() ? found->second : HttpAnswer{.status = 404};
    }
    if (answer.never_answer) {
      silent_.push_back(connection);
      return;
    }
    std::this_thread::sleep_for(answer.delay);
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " Test\r\n";
    if (!answer.location.empty())
      head += "Location: " + answer.location + "\r\n";
    if (!answer.without_length)
      head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    Send(connection, head.data(), head.size());
    Send(connection, answer.body.data(), answer.body.size());
    ::shutdown(connection, SHUT_WR);
    ::close(connection);
    ++answered_;
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::atomic<int> answered_{0};
  std::mutex mutex_;
  std::map<std::string, HttpAnswer> answers_;
  std::vector<int> silent_;  // touched by the server thread only, then by the destructor
};

}  // namespace test_support
