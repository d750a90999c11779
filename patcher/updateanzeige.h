#pragma once
// What the update logic needs of the installer's windows and of the system around it.
// The Qt window and the console stand behind the first, Linux behind the second;
// tests put recorders in their place.

#include <string>
#include <vector>

namespace patcher {

enum class MeldungsArt { Fehler, Information };

class UpdateAnzeige {
  public:
    virtual ~UpdateAnzeige() = default;
    virtual void SanduhrSetzen(bool /*an*/) {}
    virtual void FortschrittTitelSetzen(const std::string& /*titel*/) {}
    virtual void FortschrittSichtbar(bool /*sichtbar*/) {}
    // Repaints the progress window and lets pending window messages run.
    virtual void FortschrittZeichnen(const std::string& /*datei*/, int /*prozentDatei*/,
                                     int /*prozentGesamt*/) {}
    // Shows the log modally; true when it was closed with OK.
    virtual bool LogFensterZeigen(const std::vector<std::string>& zeilen, const std::string& titel) = 0;
    virtual void LogFensterVerbergen() {}
    // A message box with an OK button.
    virtual void Meldung(const std::string& text, MeldungsArt art) = 0;
    // Closes the installer's main window, which ends the program.
    virtual void HauptfensterSchliessen() {}
};

class UpdateSystem {
  public:
    virtual ~UpdateSystem() = default;
    // True when a running process was started from that executable (full path, any case).
    virtual bool IsProcessRunning(const std::string& programm) = 0;
    // Starts a program from an argument list (never through a shell), shown, without waiting.
    virtual bool ProgrammStarten(const std::vector<std::string>& argumente,
                                 const std::string& arbeitsOrdner) = 0;
    // The series counter's store: value path = key path and value name after the last backslash.
    virtual std::string ReadRegString(const std::string& pfad) = 0;
    virtual void WriteRegString(const std::string& pfad, const std::string& wert) = 0;
};

}  // namespace patcher
