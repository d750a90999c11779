/*
 * Isolates a test from the user's real files by redirecting process-wide state for the lifetime of
 * one object. The constructor creates the folder, remembers the old environment, and only then
 * overwrites it; the destructor undoes this and deletes the folder. Since the environment belongs
 * to the whole process, objects that overlap must be destroyed in reverse order of creation. The
 * static helpers work on full paths, which tests usually build from Pfad.
 */
#pragma once
// A fresh temporary folder for one test, with HOME and XDG_DATA_HOME pointing into it and the
// data folder decided anew; the program counts as the game program in <tmp>/prog/duzo.

#include "common/anwendungsdatendir.h"
#include "common/meininifile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace common;

class TempOrdner {
  public:
    TempOrdner() {
        // mkdtemp replaces the six X in place, so this must be a writable array and not a pointer
        // to a literal.
        char muster[] = "/tmp/duzo_test_XXXXXX";
        Pfad = mkdtemp(muster);
        Pfad += '/';
        Merken("HOME");
        Merken("XDG_DATA_HOME");
        setenv("HOME", (Pfad + "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (Pfad + "xdg").c_str(), 1);
        std::filesystem::create_directories(Pfad + "prog");
        AnwendungsDatenZuruecksetzen();
        ProgrammDateiSetzen(Pfad + "prog/duzo");
    }
    ~TempOrdner() {
        std::error_code ec;
        // The overload with an error code does not throw for file-system errors; an exception
        // leaving a destructor would end the whole test program.
        std::filesystem::remove_all(Pfad, ec);
        for (auto& [name, wert, da] : FAlt) {
            if (da)
                setenv(name.c_str(), wert.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // Must follow the restored variables, or the data folder could be decided again from the
        // deleted one.
        AnwendungsDatenZuruecksetzen();
    }
    // A copy would delete the same folder and restore the environment a second time.
    TempOrdner(const TempOrdner&) = delete;
    TempOrdner& operator=(const TempOrdner&) = delete;

    // The game program's data folder, created.
    std::string Daten() const {
        const std::string d = AnwendungsDatenVerzeichnis();
        std::filesystem::create_directories(d);
        return d;
    }

    // Creates missing parent folders and replaces earlier content. The stream is a temporary,
    // closed at the end of its statement, so the content can be read back at once.
    static void Schreiben(const std::string& pfad, const std::string& inhalt) {
        std::filesystem::create_directories(std::filesystem::path(pfad).parent_path());
        std::ofstream(pfad, std::ios::binary) << inhalt;
    }
    // A file that cannot be opened reads as "", just like an empty one; Da tells them apart.
    static std::string Lesen(const std::string& pfad) {
        std::ifstream in(pfad, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static bool Da(const std::string& pfad) { return std::filesystem::exists(pfad); }

    // Ends in '/', so file names are appended directly.
    std::string Pfad;

  private:
    struct TAlt {
        std::string Name, Wert;
        // False if the variable was not set at all, which is not the same as set to an empty text:
        // the destructor then removes it.
        bool Da;
    };
    void Merken(const char* name) {
        const char* v = std::getenv(name);
        FAlt.push_back({name, v ? v : "", v != nullptr});
    }
    std::vector<TAlt> FAlt;
};
