#include "duzo/players/sidibietthread.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "common/inidatei.h"
#include "duzo/engine/satzdatei.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"

namespace duzo::players {

TSidiBietThread::TSidiBietThread(TRechnung rechnung, TMelder melder)
    : rechnung_(std::move(rechnung)), melder_(std::move(melder)) {}

TSidiBietThread::~TSidiBietThread() {
    Beenden(0);
}

std::optional<TSidiGebot> TSidiBietThread::Schritt(std::int32_t schluessel,
                                                   const std::function<TSidiBietAuftrag()>& auftrag) {
    try {
        if (schluessel == schluessel_ && laeuft_) {
            std::optional<TSidiGebot> fertig;
            {
                const std::lock_guard<std::mutex> sperre(mutex_);
                fertig = ergebnis_;
            }
            if (!fertig) return std::nullopt;
            Beenden(6);
            // Collected once: the next poll of this position starts nothing new.
            schluessel_ = schluessel;
            TSidiGebot g = *fertig;
            if (g.Gedoppelt) {
                g.Trumpf = SidiDoppeln;
                g.Punkte = 0;
                g.Gedoppelt = 0;
            } else if (g.Trumpf == SidiSchieben) {
                g.Punkte = 0;
            }
            return g;
        }
        if (schluessel == schluessel_) return std::nullopt;
        // A new position: the thread of an earlier one goes first, so at most one exists.
        Beenden(0);
        schluessel_ = schluessel;
        ergebnis_.reset();
        halt_ = false;
        laeuft_ = true;
        ++Gestartet;
        thread_ = std::thread(&TSidiBietThread::Ausfuehren, this, auftrag(), schluessel);
    } catch (const std::exception& e) {
        if (melder_) melder_(std::string("SidiBietenThreadStarten ") + e.what());
    }
    return std::nullopt;
}

void TSidiBietThread::Ausfuehren(TSidiBietAuftrag a, std::int32_t schluessel) {
    TSidiGebot g;
    g.Trumpf = SidiSchieben;
    g.Punkte = 0;
    try {
        // The job's statistics and search are its own.
        a.Lage.Sieg.Statistik = &a.Statistik;
        a.Lage.Suche = a.Suche.get();
        a.Lage.Halt = &halt_;
        ZufallsStartwertSetzen(schluessel);
        g = rechnung_(a);
    } catch (const std::exception& e) {
        // A failed evaluation passes: the bidding goes on.
        if (melder_) melder_(std::string("TSidiBietThread.Execute ") + e.what());
        g = TSidiGebot{};
        g.Trumpf = SidiSchieben;
        g.Punkte = 0;
    }
    if (halt_) return;
    const std::lock_guard<std::mutex> sperre(mutex_);
    ergebnis_ = g;
}

void TSidiBietThread::Beenden(int aufrufer) {
    if (!laeuft_) return;
    try {
        halt_ = true;
        if (thread_.joinable()) thread_.join();
    } catch (const std::exception& e) {
        if (melder_) melder_("SidiBietThreadBeenden a=" + std::to_string(aufrufer) + " " + e.what());
    }
    laeuft_ = false;
}

void TSidiBietThread::SchluesselZuruecksetzen() {
    Beenden(5);
    schluessel_ = -1;
    ergebnis_.reset();
}

TSidiSpieler::TSidiSpieler(TTisch& tisch, TSidiKartenSuche& suche)
    : tisch_(tisch),
      suche_(suche),
      thread_(
          [this](const TSidiBietAuftrag& a) {
              // Each job its own cache: the GUI thread's belongs to the card choice.
              TSidiSiegChanceCache cache;
              byte richtung = obeslalom;
              const TSidiGebot g = players::SidiBieten(a.Situation, a.Regeln, a.Lage, cache, &richtung);
              slalomRichtung_ = richtung;
              return g;
          },
          [&tisch](const std::string& t) { tisch.Programm().FehlerLoggen(t); }) {}

TSidiSpieler::~TSidiSpieler() {
    thread_.Beenden(0);
}

void TSidiSpieler::StatistikLaden() {
    // Loaded on the GUI thread once a round; each job takes a copy.
    if (statistikRunde_ == tisch_.Runde) return;
    statistikRunde_ = tisch_.Runde;
    statistik_.clear();
    if (!tisch_.Wertung.DatenOrdner.empty())
        statistik_ = SidiStatistikLaden(SidiStatistikDatei(tisch_.Wertung.DatenOrdner));
}

TSidiLage TSidiSpieler::Lage(int logArt) {
    StatistikLaden();
    const TSidiBarrani& sidi = tisch_.Arten.Objekt<TSidiBarrani>(SidiBarrani);
    TSidiLage lage;
    lage.Sieg.Regeln = sidi.RegelnDesSpiels();
    lage.Sieg.Runde = tisch_.Runde;
    lage.Sieg.Statistik = &statistik_;
    lage.Kontrakt = sidi.Bietrunde.Der(tisch_.Runde).Kontrakt;
    lage.Stand1 = tisch_.MatchStand[1];
    lage.Stand2 = tisch_.MatchStand[2];
    lage.Schwellen = sidi.Schwellen;
    lage.Gebote = sidi.Bietrunde.Der(tisch_.Runde).Liste;
    // The Schieber search's budgets: its card effort and thinking time (the program's default
    // 5 s without the setting, kept within 0.5..5 s), and for each search of a bid its trump effort
    // and an eighth of the longest trump time.
    const bool netz = tisch_.Link().IstNetzSpiel();
    lage.Stichproben = std::clamp(Einstellung("PCSpielLevel", 100), 1, 500);
    std::int32_t zeit = 5000;
    if (netz ? Einstellung("Sch_MAZ_verwenden", 1) != 0 : Einstellung("Sch_TRZ_verwenden", 1) != 0)
        zeit = Einstellung(netz ? "Schieber_MAZeit" : "Schieber_TRZeit", 2000);
    lage.ZeitMs = zeit <= 0 ? 500 : std::min(zeit, 5000);
    lage.BietStichproben = std::clamp(Einstellung("PCTrumpfenLevel", 30), 1, 500);
    lage.BietZeitMs =
        static_cast<std::int32_t>(std::clamp(Einstellung("TrumpfMaxZeit", 8), 1, 20) * 1000.0 / 8 + 0.5);
    lage.Suche = &suche_;
    if (!tisch_.Wertung.DatenOrdner.empty() && !tisch_.Link().IstNetzSpiel()) {
        const std::filesystem::path datei =
            SidiLogDatei(tisch_.Wertung.DatenOrdner, logArt, common::DecodeDateTime(JetztUtc()).Tag);
        lage.Log = [datei](const std::string& text) { SidiZeileAnfuegen(datei, text, SidiLogKopf); };
    }
    return lage;
}

std::optional<TSidiGebot> TSidiSpieler::SidiBieten(TTisch& tisch, int sitz) {
    const TSidiBarrani& sidi = tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani);
    // Every accepted bid moves the bid count on, a new round the round: a new position.
    const std::int32_t schluessel = sidi.Bietrunde.GebotNr + 1 + tisch.Runde * 1000;
    const std::optional<TSidiGebot> g = thread_.Schritt(schluessel, [&] {
        TSidiBietAuftrag a;
        a.Situation = tisch.Spiel;
        a.Situation.AmZug = sitz;
        a.Regeln = tisch.RegelnAktuell().ArbeiterKopie();
        a.Lage = Lage(2);
        a.Statistik = statistik_;
        a.Suche = suche_.FuerThread();
        return a;
    });
    // The job has ended when its bid comes back: its Slalom start is the declarer's if it stands.
    if (g && g->Trumpf == Slalom)
        tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani).SlalomRichtung = slalomRichtung_.load();
    return g;
}

void TSidiSpieler::SidiBietenBeenden(int aufrufer) {
    if (aufrufer == 5)
        thread_.SchluesselZuruecksetzen();
    else
        thread_.Beenden(aufrufer);
    if (aufrufer == 5) {
        cache_.Leeren();
        karten_.Leeren();
    }
}

std::int32_t TSidiSpieler::Einstellung(const char* schluessel, std::int32_t vorgabe) const {
    const auto text = tisch_.Programm().EinstellungLesen("Einstellungen", schluessel);
    return text ? common::TextZuIntDef(*text, vorgabe) : vorgabe;
}

int TSidiSpieler::KarteWaehlen(const TSpielSituation& s, const TRegeln& regeln) {
    const int sitz = s.AmZug;
    const TSidiKartenWahl wahl = SidiKarteWaehlen(s, regeln, Lage(1), cache_, karten_);
    if (wahl.Doppeln && tisch_.TischStatus == Im_Spiel && tisch_.Spiel.KartenGespielt == s.KartenGespielt)
        tisch_.Arten.Objekt<TSidiBarrani>(SidiBarrani).DoppelnEigenerSitz(tisch_, sitz);
    return wahl.Karte;
}

}  // namespace duzo::players
