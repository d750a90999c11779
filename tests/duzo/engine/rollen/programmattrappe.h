#pragma once
// The program's services for tests: a clock that moves only when asked, fixed seeds for the deals,
// settings and the game-code log in maps, the error log and the saved rounds recorded.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "duzo/engine/umgebung/programmdienste.h"
#include "duzo/engine/zufall.h"

namespace rollen {

class TTestProgramm : public duzo::TProgrammDienste {
  public:
    std::uint32_t Uhr = 1000;
    std::int32_t Uhrsamen = 4711;
    std::map<std::string, std::string> Einstellungen;
    std::map<std::string, std::string> Ablaufcode;
    std::vector<std::string> AblaufZeilen, Log;
    int KartenSpeichernAnzahl = 0;
    // The thinking stopwatch: the commands it got and the text it reads.
    std::vector<std::string> UhrBefehle;
    std::string UhrText = "00:00:00";
    // The Schieber bookkeeping the program does: the match's results (coiffeur, totals) and the
    // rounds whose course was kept.
    std::vector<std::pair<bool, duzo::ProSitz<std::int32_t>>> SchieberErgebnisse;
    int SchieberRundenGespeichert = 0;

    // The files registered for the deinstall, as given.
    std::vector<std::string> Deinstall;

    void FehlerLoggen(const std::string& t) override { Log.push_back(t); }
    void DeinstallDateiMerken(const std::string& name) override { Deinstall.push_back(name); }
    bool BefehlPosten(int, std::int64_t) override { return false; }
    std::optional<std::string> EinstellungLesen(const std::string& a, const std::string& k) override {
        const auto it = Einstellungen.find(a + "." + k);
        if (it == Einstellungen.end()) return std::nullopt;
        return it->second;
    }
    bool EinstellungSchreiben(const std::string& a, const std::string& k, const std::string& w) override {
        Einstellungen[a + "." + k] = w;
        return true;
    }
    void EinstellungAbschnittLoeschen(const std::string& a) override {
        std::erase_if(Einstellungen, [&](const auto& e) { return e.first.rfind(a + ".", 0) == 0; });
    }
    std::optional<std::string> AblaufcodeWert(const std::string& k) override {
        const auto it = Ablaufcode.find(k);
        if (it == Ablaufcode.end()) return std::nullopt;
        return it->second;
    }
    void AblaufcodeZeileMerken(const std::string& z) override { AblaufZeilen.push_back(z); }
    void ZufallAusUhr() override { duzo::ZufallsStartwertSetzen(Uhrsamen++); }
    std::int32_t MinutenSeitJahresbeginn() override { return 12345; }
    std::uint32_t TickZahl() override { return Uhr += 7; }
    void Schlafen(std::uint32_t) override {}
    void InfoPufferAnfuegen(const std::string&) override {}
    void AblaufcodeLoeschen() override {}
    void SpielCodeLoeschen() override {}
    void TurnierMeldungZuruecksetzen() override {}
    void ExpertenLogLoeschen() override {}
    void ExpertenLogSchreiben(const std::string& sektion, const std::string& schluessel,
                              const std::string& wert) override {
        ExpertenLog.push_back(sektion + "/" + schluessel + "=" + wert);
    }
    std::vector<std::string> ExpertenLog;
    void TurnierspielDateienLoeschen() override {}
    void AblaufcodeStichPruefen(duzo::TTisch&) override {}
    std::string EditionsText(int art) override { return art == 1 ? "Duzo" : ""; }
    void FehlerberichtSchreiben(const std::string&) override {}
    bool ProtokollAktiv() override { return false; }
    void ProtokollSenden(const std::string&) override {}
    void KartenSpeichern(const duzo::TSpielSituation&) override { ++KartenSpeichernAnzahl; }
    void MeldungSpeichern(const duzo::TSpielSituation&, const std::string&) override {}
    void TrumpfartGespieltZaehlen(int, bool) override {}
    // The think times the computer players reported, in order.
    std::vector<int> Denkzeiten;
    void DenkzeitMerken(int ms) override { Denkzeiten.push_back(ms); }
    void Stoppuhr(const std::string& befehl) override { UhrBefehle.push_back(befehl); }
    std::string StoppuhrText() override { return UhrText; }
    void SchieberErgebnisEintragen(bool coiffeur, const duzo::ProSitz<std::int32_t>& summen) override {
        SchieberErgebnisse.emplace_back(coiffeur, summen);
    }
    void SchieberRundeGespeichert(const duzo::TSpielSituation&) override { ++SchieberRundenGespeichert; }
};

}  // namespace rollen
