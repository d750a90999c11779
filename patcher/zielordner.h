#pragma once
// The target folder of an update, reached only through its descriptor: an entry's path is
// walked one folder at a time without following links, so no link inside the target can
// lead a write outside it. Beside it the journal of the running package, from which the
// next start undoes a package that was stopped in the middle.

#include <functional>
#include <string>
#include <vector>

namespace patcher {

// An open descriptor, closed with the object.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(o.release()) {}
    Fd& operator=(Fd&& o) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd();
    int get() const { return fd_; }
    int release() {
        const int f = fd_;
        fd_ = -1;
        return f;
    }
    explicit operator bool() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// Where an entry's file lies: the folder that holds it and its name there.
struct Ort {
    Fd eigen;     // open folder below the target; empty when it is the target itself
    int fd = -1;  // the folder (eigen, or the target's descriptor)
    std::string blatt;
};

enum class Weg {
    Da,           // every folder on the way exists
    OrdnerFehlt,  // a folder on the way does not exist (yet)
    Link,         // a folder on the way is a symbolic link
    KeinOrdner,   // something on the way is no folder
};

class Zielordner {
  public:
    // False when the folder cannot be opened.
    bool Oeffnen(const std::string& pfad);
    int Fd() const { return wurzel_.get(); }

    // Opens the folder that holds `relativ` ("/"-separated, checked by EintragsPfad). With
    // `anlegen` a missing folder is created; the function is told its relative path first, so
    // that it can be recorded before it exists.
    Weg OrdnerVon(const std::string& relativ, Ort& ort,
                  const std::function<void(const std::string&)>* anlegen = nullptr) const;

  private:
    patcher::Fd wurzel_;
};

// The journal of one package in the target folder: one line per change, written before the
// change is made. A journal that is still there at the next start names an unfinished run.
class Journal {
  public:
    static constexpr const char* NAME = "UpdateJournal.dat";
    struct Satz {
        char art = 0;
        std::string a, b;
    };

    // Appends one record (the file is made at the first); false when it cannot be written.
    bool Schreiben(const Zielordner& ziel, char art, const std::string& a = "", const std::string& b = "");
    // Closes and removes the journal.
    void Entfernen(const Zielordner& ziel);
    bool Offen() const { return static_cast<bool>(datei_); }
    const std::vector<Satz>& Saetze() const { return saetze_; }

    // Takes up a journal left behind by an unfinished run: its complete records, and further
    // records go behind them. False when there is none. A line cut off by a stop is no
    // record: its change was never made.
    bool Fortsetzen(const Zielordner& ziel);

  private:
    patcher::Fd datei_;
    std::vector<Satz> saetze_;
};

}  // namespace patcher
