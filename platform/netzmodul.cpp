/*
 * Looks for the module's library in a few folders, loads it with dlopen and keeps its table for
 * the life of the process. TabelleLaden runs the search once, handing the folders from Suchordner
 * to AusOrdnernLaden, and stores the table or the error text in the shared state. LadeFehler only
 * reads that state, so it has something to tell after TabelleLaden has given nullptr.
 */
#include "platform/netzmodul.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::netzmodul {

namespace {

std::atomic<bool> fehlenVorgetaeuscht{false};

struct Geladen {
    const Tabelle* tabelle = nullptr;
    std::string fehler;
};

Geladen& Zustand() {
    static Geladen g;
    return g;
}

// A failed search uses this up too: the module is not looked for again until the program restarts.
std::once_flag einmal;

// A module file we may load: a regular file (links resolved) of ours or root's that no other user
// may change.
bool Vertrauenswuerdig(const std::string& pfad, std::string& grund) {
    struct stat st {};
    if (stat(pfad.c_str(), &st) != 0) {
        grund = "fehlt";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        grund = "ist keine Datei";
        return false;
    }
    if (st.st_uid != getuid() && st.st_uid != 0) {
        grund = "gehört einem anderen Benutzer";
        return false;
    }
    if (st.st_mode & S_IWOTH) {
        grund = "ist für alle beschreibbar";
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> Suchordner() {
    std::vector<std::string> ordner;
    std::error_code ec;
    const std::filesystem::path programm = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && programm.is_absolute()) ordner.push_back(programm.parent_path().string());
    // A program of the build tree takes the build's module, an installed one the installed module.
    const std::string baum = DUZO_NETZ_BAUBAUM "/";
    // The slash at the end of baum matters: with a tree /src/duzo, /src/duzo/bin/x counts as
    // inside and /src/duzo2/x does not.
    const bool imBaum = !ec && programm.string().compare(0, baum.size(), baum) == 0;
    ordner.push_back(imBaum ? DUZO_NETZ_BAUORDNER : DUZO_NETZ_INSTALLORDNER);
    return ordner;
}

const Tabelle* AusOrdnernLaden(const std::vector<std::string>& ordner, std::string& fehler) {
    std::string gesucht;
    for (const std::string& o : ordner) {
        if (o.empty() || o.front() != '/') continue;
        const std::string pfad = o + "/" + kDateiName;
        std::string grund;
        if (!Vertrauenswuerdig(pfad, grund)) {
            gesucht += "\n" + pfad + ": " + grund;
            continue;
        }
        // RTLD_NOW resolves the symbols here, so a missing one shows up as a failed load with a
        // reason instead of during a later call.
        void* h = dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char* d = dlerror();
            gesucht += "\n" + pfad + ": " + (d ? d : "nicht ladbar");
            continue;
        }
        using Einstieg = const Tabelle* (*)();
        auto einstieg = reinterpret_cast<Einstieg>(dlsym(h, kEinstieg));
        const Tabelle* t = einstieg ? einstieg() : nullptr;
        // The interface number is compared before the stamp is touched, because with another
        // number the rest of the struct may be laid out differently.
        if (t && t->schnittstelle == kSchnittstelle && t->stempel &&
            std::strcmp(t->stempel, DUZO_NETZ_STEMPEL) == 0)
            return t;  // stays loaded until the end
        gesucht += "\n" + pfad + ": von einem anderen Build";
        // Only a refused module is closed; closing an accepted one could leave the returned table
        // pointing into unmapped memory.
        dlclose(h);
    }
    fehler = std::string("Das Netzmodul ") + kDateiName +
             " fehlt oder passt nicht: keine Netzverbindung möglich. Gesucht:" + gesucht;
    return nullptr;
}

const Tabelle* TabelleLaden() {
    // Checked ahead of call_once, so a simulated absence does not use up the one real load.
    if (fehlenVorgetaeuscht) return nullptr;
    std::call_once(einmal, [] {
        Geladen& g = Zustand();
        g.tabelle = AusOrdnernLaden(Suchordner(), g.fehler);
        if (!g.tabelle) std::cerr << "[Fehler] " << g.fehler << '\n';
    });
    return Zustand().tabelle;
}

std::string LadeFehler() {
    if (fehlenVorgetaeuscht)
        return std::string("Das Netzmodul ") + kDateiName + " fehlt: keine Netzverbindung möglich.";
    return Zustand().fehler;
}

void FehlenVortaeuschen(bool an) {
    fehlenVorgetaeuscht = an;
}

}  // namespace platform::netzmodul
