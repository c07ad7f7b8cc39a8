// The local socket through which a second start of the program reaches the first: it asks
// the running instance to come to the front, and another process of the same user may ask
// it to close. One line per connection: the command ("raise" or "close") and the answer (a
// number). Only connections from the same user are served.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

enum class InstanceCommand { Raise, Close };

class CInstanceChannel {
 public:
  // Runs on the channel's thread for each accepted command; the answer goes back to the caller.
  using Handler = std::function<int(InstanceCommand)>;

  CInstanceChannel() = default;
  CInstanceChannel(const CInstanceChannel&) = delete;
  CInstanceChannel& operator=(const CInstanceChannel&) = delete;
  ~CInstanceChannel();

  // The socket of an instance name in the user's private runtime folder; empty when that
  // folder cannot be had or the path does not fit a socket address.
  static std::filesystem::path SocketPath(std::u16string_view instanceName);

  // Starts serving at `path` (an older socket file there is replaced). False when the
  // socket cannot be made.
  bool Listen(const std::filesystem::path& path, Handler handler);
  // Stops serving and removes the socket file.
  void Close();

  // Sends one command to the instance serving `path`; its answer, or nothing when no
  // instance answers.
  static std::optional<int> Send(const std::filesystem::path& path, InstanceCommand command);

 private:
  void Serve();

  int m_socket = -1;
  int m_wake[2] = {-1, -1};
  std::filesystem::path m_path;
  Handler m_handler;
  std::thread m_thread;
};
