#pragma once
// A stand-in for the few registry values the system keeps: an ini file of ours,
// "Zavudorude/registry.txt" in the per-user data folder base. A key path such as
// "HKEY_CURRENT_USER\Software\DuzoSoft\Duzo" is a section; its values are the section's keys.
// Key paths compare without regard to case, like the registry's.

#include <string>
#include <vector>

namespace platform {

class Registry {
  public:
    static std::string filePath();

    static std::string readString(const std::string& key, const std::string& name,
                                  const std::string& fallback = "");
    static void writeString(const std::string& key, const std::string& name, const std::string& value);
    static void deleteValue(const std::string& key, const std::string& name);
    static bool keyExists(const std::string& key);
    // The names of the keys directly below.
    static std::vector<std::string> subkeys(const std::string& key);
    // Deletes the key with every key below it.
    static void deleteKey(const std::string& key);
};

// Removes HKEY_CURRENT_USER\Software\DuzoSoft\<product name>, and DuzoSoft itself once it has
// no keys left (the deinstallation).
void RegistrySchluesselLoeschen(const std::string& produktname);

}  // namespace platform
