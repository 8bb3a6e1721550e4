#include "core/messages.h"

namespace veltrane::core {

std::string SavedStatus(const std::string& path) {
  return "File : " + path + " saved successfully.";
}

std::string WithFullStop(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace veltrane::core
