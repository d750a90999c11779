// The program object's services as the peer mesh sees them, played by a recorder: log lines,
// messages shown, frames to the game program, a settings file in a temporary folder, and a clock
// the test moves.
#pragma once

#include <QCoreApplication>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/meininifile.h"
#include "kvonline/peer/netzdienste.h"
#include "platform/clock.h"
#include "tests/kvonline/peer/raumdienste_double.h"
#include "tests/platform/faeden_testhilfe.h"

// The first call builds the one QCoreApplication of the process and later calls return the same
// object, so a test may call this as often as it likes. argc and argv are static because Qt keeps
// references to them for as long as the application exists. Nothing here deletes the application,
// so it stays usable while other statics are torn down at exit.
inline QCoreApplication& PeerTestAnwendung() {
    static int argc = 1;
    static char name[] = "kvonline_peer_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    // Every thread of the test program ends before the leak checker looks at the exit.
    ArbeitsfaedenBeimEndeBeenden();
    return *app;
}

// The machine's clock replaced by one the test moves; starts beyond 2^32 ms, where a 32-bit tick
// has wrapped.
struct TTestUhr {
    // Cut to 32 bits, the starting tick would read 123456, so code that narrows it computes
    // visibly different times. A test moves time by changing this field.
    std::uint64_t Ms = (1ULL << 32) + 123456;
    // Both lambdas read Ms through this object, so tick and date move together: adding 86400000
    // advances the date by exactly 1.0. The object has to stay at its address while installed,
    // since a copy would leave the lambdas reading the original.
    TTestUhr() {
        platform::setClockForTests([this] { return Ms; },
                                   [this] { return 46000.0 + static_cast<double>(Ms) / 86400000.0; });
    }
    // Takes out the lambdas before the object they point to is gone.
    ~TTestUhr() { platform::setClockForTests(nullptr, nullptr); }
};

// A test sets the answers in the public fields beforehand and reads the recorded calls afterwards.
// Records keep the order of the calls and pile up over the object's life, as nothing here empties
// them. There is no locking, so calls and checks belong on one thread.
class TNetzDiensteDouble final : public kvonline::peer::TNetzDienste {
  public:
    // Two random numbers in the name keep test programs running side by side out of each other's
    // folder. Ordner ends in a slash because file names are appended to it directly.
    TNetzDiensteDouble() {
        std::random_device z;
        Ordner =
            (std::filesystem::temp_directory_path() / ("peer_" + std::to_string(z()) + std::to_string(z())))
                .string() +
            "/";
        std::filesystem::create_directories(Ordner);
        Werte = std::make_unique<common::TMeinIniFile>(Ordner + "werte.txt");
    }
    ~TNetzDiensteDouble() override {
        // Members are destroyed only after this body, so the settings object is released by hand
        // while its folder still exists.
        Werte.reset();
        std::error_code ec;
        // With the error code a failed removal is ignored; an exception leaving the destructor
        // would end the test program.
        std::filesystem::remove_all(Ordner, ec);
    }
    void ProtokollZeile(int, const std::string& text) override { Zeilen.push_back(text); }
    void ExceptionProtokollieren(const std::string& wo) override { Ausnahmen.push_back(wo); }
    void VerkehrProtokollieren(bool, int, const std::string&) override {}
    bool IstOnline() override { return Online; }
    bool AbmeldenLaeuft() override { return false; }
    int SchliessenSchritt() override { return Schliessen; }
    void OfflineSetzen() override { Online = false; }
    common::TMeinIniFile& WerteDatei() override { return *Werte; }
    std::string DatenOrdner() override { return Ordner; }
    // The PC's clock until a base is set, then the base plus the tick.
    common::TDateTime ServerZeitGMT() override {
        // The base is the date at tick 0, not the present date: base 46000 with tick 43200000
        // gives 46000.5. A base of 0 counts as none set.
        return Basis != 0 ? Basis + static_cast<double>(platform::tickCount64()) / 86400000.0
                          : platform::systemTimeUtc();
    }
    void SetzeServerZeitBasis(common::TDateTime basis) override { Basis = basis; }
    common::TDateTime Basis = 0;
    // Only reports the preset answer; Basis stays as it was.
    bool ServerZeitBasisAbgleichen() override { return StartzeitBekannt; }
    bool StartzeitBekannt = true;
    void UhrSynchronisieren() override { ++UhrSyncs; }
    int UhrSyncs = 0;
    bool SendeAnDuzo(int befehl, const std::string& text) override {
        // The frame is recorded although the answer is false.
        AnDuzo.emplace_back(befehl, text);
        return false;
    }
    std::string EigenerSpielername() override { return Name; }
    int EigeneBuildNummer() override { return 1; }
    std::string Produktname() override { return "Duzo"; }
    void MeldungZeigen(int nummer, bool) override { Meldungen.push_back(nummer); }
    std::string MeldungsText(int nummer) override { return "Meldung " + std::to_string(nummer); }
    void AnmeldenErlauben(bool an) override { Anmelden = an; }
    void HauptfensterZeigen() override { ++Gezeigt; }
    common::TDateTime RuheBis() override { return Ruhe; }
    void RuheBisSetzen(common::TDateTime bis) override { Ruhe = bis; }
    std::string ProtokollAuszug() override { return "Spur"; }
    // The parts are joined by "&" without escaping, so a rest of "a&b" looks like two fields in
    // the recorded entry.
    void DateiTauschWort(const std::string& von, const std::string& wort, const std::string& rest) override {
        if (Tausch)
            Tausch(von, wort, rest);
        else
            DateiTauschWorte.push_back(von + "&" + wort + "&" + rest);
    }
    // When set, the words go to an exchange object instead of the list.
    std::function<void(const std::string&, const std::string&, const std::string&)> Tausch;
    std::vector<std::string> DateiTauschWorte;
    void P2PDownloadenWennErlaubt() override { ++DownloadsAngestossen; }
    int DownloadsAngestossen = 0;
    void DateiWort(const std::string& von, const std::string& wort, const std::string& rest) override {
        DateiWorte.push_back(von + "&" + wort + "&" + rest);
    }
    std::vector<std::string> DateiWorte;
    void AdminDateiEmpfangen(const std::string& von, const std::string& rest) override {
        AdminDateien.push_back(von + "&" + rest);
    }
    std::vector<std::string> AdminDateien;
    void VerbProtoSenden(const std::string& an) override { VerbProtoAn.push_back(an); }
    std::vector<std::string> VerbProtoAn;
    void DirekteServerVerbindungHerstellen() override { ++ServerVerbindungen; }
    int ServerVerbindungen = 0;
    void MeldeTavolinaWenWirNichtLesenWollen(const std::string& spielNummer) override {
        ChatAusblenden.push_back(spielNummer);
    }
    std::vector<std::string> ChatAusblenden;
    void UpdateHinweisZeigen() override { ++UpdateHinweise; }
    int UpdateHinweise = 0;
    void DatenstromFehlerZaehlen(const std::string& spieler, int code) override {
        DatenstromFehler.push_back(spieler + "&" + std::to_string(code));
    }
    std::vector<std::string> DatenstromFehler;
    // Marks what went through the filter, so that a test sees which reports it reaches.
    std::string admin3filter(const std::string& spieler, const std::string& text) override {
        return "[" + spieler + "] " + text;
    }
    void PCStartZeitSetzen(const std::string& datum) override { PCStartZeit = datum; }
    std::string PCStartZeit;
    std::int32_t Abweichung = 0;
    std::int32_t UhrAbweichung() override { return Abweichung; }
    TRaumDiensteDouble RaumDouble;
    kvonline::peer::TRaumDienste& Raum() override { return RaumDouble; }
    void SendeBlockCodes(const std::string& name) override { BlockCodesFuer.push_back(name); }
    std::vector<std::string> BlockCodesFuer;
    void CServerStatusAenderung(const std::string& name, kvonline::peer::TStatus status,
                                const std::string& spielNummer) override {
        // The status is stored as its number, between name and game number.
        CServerAenderungen.push_back(name + "&" + std::to_string(static_cast<int>(status)) + "&" +
                                     spielNummer);
    }
    std::vector<std::string> CServerAenderungen;

    // Matches part of a line; an empty text is found as soon as one line is logged.
    bool Enthaelt(const std::string& teil) const {
        for (const auto& z : Zeilen)
            if (z.find(teil) != std::string::npos) return true;
        return false;
    }

    std::string Ordner, Name = "Anna";
    // A pointer, because the file object can be built only once the constructor has made the
    // folder.
    std::unique_ptr<common::TMeinIniFile> Werte;
    bool Online = true, Anmelden = true;
    common::TDateTime Ruhe = 0;
    int Schliessen = 0, Gezeigt = 0;
    std::vector<std::string> Zeilen, Ausnahmen;
    std::vector<int> Meldungen;
    std::vector<std::pair<int, std::string>> AnDuzo;
};
