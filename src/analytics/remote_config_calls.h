#pragma once
#include <string>

namespace cl {

// The game's calls into remote configuration.

// Asks for fresh values through the remote-config start-up object, when it exists.
void fetch_remote_config();
// The activated value of a remote-config switch, read at the moment of use; false until values were
// fetched and activated, and false in a run without the remote-config service.
bool remote_switch(const std::string& key);
// The activated number of a remote-config key; 0 until fetched and activated, or without the service.
double remote_number(const std::string& key);

}  // namespace cl
