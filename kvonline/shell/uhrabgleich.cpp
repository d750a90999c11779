// The synchronised clock's base: set from a source, kept in werte.txt for a restart of the client
// while the PC runs on, and asked of a time server when the own clock is poor.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "common/meininifile.h"
#include "kvonline/peer/felder.h"
#include "kvonline/shell/kvonlineform.h"
#include "platform/clock.h"
#include "platform/sntp.h"

namespace kvonline::shell {

namespace {

constexpr double kMsProTag = 86400000.0;
// A time server's answer more than a year off the PC's clock is not believed.
constexpr double kHoechstensTage = 365;
constexpr std::size_t kZeitServerAnzahl = 10;
constexpr int kSntpWarten = 3000;

// The PC's GMT at tick 0.
double PCStart() {
    return platform::systemTimeUtc() - static_cast<double>(platform::tickCount64()) / kMsProTag;
}

}  // namespace

// Since 0 stands for unreadable, a stored 0 cannot be told from a missing value: the key is
// deleted and the default returned.
common::TDateTime TkvOnlineForm::LiesDatumZeitWerte(const std::string& sektion, const std::string& key,
                                                    common::TDateTime vorgabe) {
    // A text that is no date-time reads as 0 (or is cleared by the reader already).
    const common::TDateTime wert = Werte->ReadDateTime(sektion, key, 0);
    if (wert != 0) return wert;
    Werte->DeleteKey(sektion, key);
    return vorgabe;
}

// basis is the server time at tick 0 of the PC, not the present time. Netz is used without a test
// and must exist.
void TkvOnlineForm::SetzeServerZeitBasis(common::TDateTime basis) {
    SyncUhr.Setzen(basis, platform::systemTimeUtc(), platform::tickCount64());
    Netz->PCStartZeitAnDuzo();
}

// Works in two directions. With a base set, it saves the base together with the PC's start time;
// without one, it tries to take the saved base back. The start time shows whether the PC has been
// running since then, because ticks begin anew with each start.
bool TkvOnlineForm::ServerZeitBasisAbgleichen() {
    bool gesetzt = false;
    try {
        const double delta = PCStart();
        if (SyncUhr.ServerZeitBasis != 0) {
            char text[48];
            // Ten decimals of a day are about 0.009 ms, far finer than the ten seconds compared
            // below.
            std::snprintf(text, sizeof text, "%.10f", delta);
            Werte->WriteString("ConnT", "DeltaT", text);
            Werte->WriteDateTime("ConnT", "CStart", SyncUhr.ServerZeitBasis);
            return true;
        }
        if (!Werte->ValueExists("ConnT", "DeltaT")) return false;
        const double gespeichert = Werte->ReadFloat("ConnT", "DeltaT", 0);
        // Ten seconds apart: the PC was started anew since, and the stored base means nothing.
        if (std::fabs(gespeichert - delta) * 86400.0 >= 10) {
            Werte->DeleteKey("ConnT", "CStart");
            return false;
        }
        const common::TDateTime basis = LiesDatumZeitWerte("ConnT", "CStart", 0);
        if (basis == 0) return false;
        SyncUhr.Setzen(basis, platform::systemTimeUtc(), platform::tickCount64());
        gesetzt = true;
    } catch (...) {
    }
    return gesetzt;
}

std::vector<std::string> TkvOnlineForm::ZeitServer() {
    std::vector<std::string> liste = peer::KommaListe(Werte->ReadString("Einstellungen", "Zeitserver", ""));
    // Servers beyond the tenth are dropped from the end, so the order in the setting decides which
    // ones stay.
    if (liste.size() > kZeitServerAnzahl) liste.resize(kZeitServerAnzahl);
    return liste;
}

bool TkvOnlineForm::SntpAbfrage(const std::string& server) {
    bool ok = false;
    try {
        if (const auto gmt = platform::sntpQuery(server, kSntpWarten);
            gmt && std::fabs(*gmt - platform::systemTimeUtc()) < kHoechstensTage) {
            // Taking off the ticks leads back to tick 0. An answer of 45292.75 at tick 43200000
            // gives the base 45292.25.
            SetzeServerZeitBasis(*gmt - static_cast<double>(platform::tickCount64()) / kMsProTag);
            ok = true;
        }
    } catch (...) {
        ok = false;
    }
    // The outcome is stored after a failure too, so that UhrSynchronisieren passes over this
    // server next time. LastOK is removed only if it names this very server.
    common::TMeinIniFile sync(DatenOrdner() + "tempFiles/timesync.txt", WerteDienste);
    sync.WriteBool("verbindung", server, ok);
    if (ok)
        sync.WriteString("LastOK", "server", server);
    else if (sync.ReadString("LastOK", "server", "") == server)
        sync.DeleteKey("LastOK", "server");
    sync.UpdateFile();
    return ok;
}

void TkvOnlineForm::UhrSynchronisieren() {
    try {
        if (!Netz->EigeneNummerGueltig()) return;
        auto& eigene = Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)];
        ServerZeitGMT();
        const std::uint64_t jetzt = platform::tickCount64();
        // Nothing is done only while both hold: quality plus deviation under 1000, and the last
        // answer less than 840000 ms (14 minutes) ago. The sum is formed in 64 bits so that large
        // values cannot overflow.
        if (static_cast<std::int64_t>(eigene.ZeitGuete) + SyncUhr.PCUhrAbweichung < 1000 &&
            jetzt - LetzteUhrSync < 840000)
            return;
        const std::vector<std::string> liste = ZeitServer();
        if (liste.empty()) return;
        std::string kandidat;
        {
            // This object lives only inside the block. SntpAbfrage opens the same file afterwards
            // and has to find the changes already written.
            common::TMeinIniFile sync(DatenOrdner() + "tempFiles/timesync.txt", WerteDienste);
            kandidat = sync.ReadString("LastOK", "server", "");
            long long bester = std::numeric_limits<long long>::max();
            bool brauchbar = false;
            for (const std::string& host : liste) {
                if (!sync.ReadBool("verbindung", host, true)) continue;
                // The shortest stored round trip wins. A server without one reads as 0 and so
                // comes before the measured ones, which gets each of them tried.
                const long long zeit = sync.ReadInteger("Zeit", host, 0);
                if (!brauchbar || zeit < bester) {
                    bester = zeit;
                    kandidat = host;
                }
                brauchbar = true;
            }
            // When all servers are marked as failed, one is drawn at random, so a past outage does
            // not shut them out for good.
            if (!brauchbar) {
                std::random_device zufall;
                kandidat = liste[std::uniform_int_distribution<std::size_t>(0, liste.size() - 1)(zufall)];
            }
            // Only the servers of the setting are asked.
            if (std::find(liste.begin(), liste.end(), kandidat) == liste.end()) return;
            sync.DeleteKey("Zeit", kandidat);
            sync.UpdateFile();
        }
        ProtokollZeile(0, "SNTP Server " + kandidat);
        const std::uint64_t t0 = platform::tickCount64();
        const bool antwort = SntpAbfrage(kandidat);
        const std::uint64_t t1 = platform::tickCount64();
        if (antwort && t1 >= t0) {
            const std::uint64_t r = t1 - t0;
            common::TMeinIniFile sync(DatenOrdner() + "tempFiles/timesync.txt", WerteDienste);
            if (r >= 1800) {
                ProtokollZeile(0, "Verbindung zu langsam SNTP Ping=" + std::to_string(r) + "ms");
            } else {
                // Half the round trip is taken as the possible error, plus 1 so that it is never
                // 0: 120 ms give 61.
                eigene.ZeitGuete = static_cast<std::int32_t>(r / 2 + 1);
                ProtokollZeile(
                    0, "Uhr synchronisiert - Genauigkeit +/- " + std::to_string(eigene.ZeitGuete) + "ms.");
                ProtokollZeile(0, "Server : " + kandidat);
                ProtokollZeile(0, "Sende SYNC an alle");
                Netz->GlobalSendeBefehl(98, "SYNC");
                Netz->LetzteSyncMeldung = platform::tickCount64();
            }
            // Slow answers are stored as well, which moves that server back in the next choice.
            // The limit keeps the value within an int.
            sync.WriteInteger("Zeit", kandidat, static_cast<int>(std::min<std::uint64_t>(r, 2147483647)));
            sync.UpdateFile();
        }
        // Set only after an answer, so a failed query does not start the 14 minutes again.
        if (antwort) LetzteUhrSync = platform::tickCount64();
    } catch (...) {
    }
}

}  // namespace kvonline::shell
