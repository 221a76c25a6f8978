// kova serve's web view: one page that shows the kept jobs newest first and follows new ones
// as they come (server-sent events), their pictures, reports and raw jobs. On 127.0.0.1 only.
#pragma once

#include <memory>
#include <string>

#include "job_history.h"

namespace kova {

class WebView {
 public:
  // Starts serving on 127.0.0.1:port (0: any free port); nothing and the reason in `error`
  // when it cannot.
  static std::unique_ptr<WebView> start(int port, JobHistory& history, std::string& error);
  ~WebView();
  int port() const { return port_; }
  struct Daemon;

 private:
  WebView() = default;
  Daemon* daemon_ = nullptr;
  int port_ = 0;
};

}  // namespace kova
