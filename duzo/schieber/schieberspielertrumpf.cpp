// The Schieber player's trump choice at the table: on the GUI thread when asked, or on its own
// thread while the table waits and the window goes on.
#include <climits>
#include <cstring>
#include <exception>
#include <memory>
#include <type_traits>

#include "common/inidatei.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/weis.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/endspiel.h"
#include "duzo/schieber/kandidatenfilter.h"
#include "duzo/schieber/kartenwerte.h"
#include "duzo/schieber/schieberspieler.h"
#include "duzo/schieber/slalomregeln.h"
#include "duzo/schieber/trumpfbewertung.h"

namespace duzo::schieber {

namespace {
// The thinking log kept in memory for the last choices.
constexpr std::size_t kDenkZeilen = 2000;

// At the start of a trick of a suit game: the seat that takes every remaining trick with its
// trumps and the top cards of the side suits, 0 when none can be seen.
int RestHalter(const TSpielSituation& s) {
    if (!IstFarbe(s.Trumpf)) return 0;
    const int rest = 10 - s.StichNr;
    auto gehalten = [&](int index) {
        const int sitz = s.Besitzer[index], slot = s.Platz[index];
        return IstSitz(sitz) && IstSlot(slot) && !s.Hand[sitz][slot].Gespielt ? sitz : 0;
    };
    ProSitz<int> truempfe{};
    int halter = 0, halterZahl = 0;
    for (int w = 0; w < 9; ++w)
        if (const int sitz = gehalten(KartenIndex(s.Trumpf, w)); sitz && truempfe[sitz]++ == 0) {
            halter = sitz;
            ++halterZahl;
        }
    if (halterZahl == 1 && truempfe[halter] == rest) return halter;
    if (halterZahl > 1) return 0;
    const int sitz = halterZahl == 0 ? s.AmZug : halter;
    int oben = 0;
    for (int farbe = 0; farbe < 4; ++farbe) {
        if (farbe == s.Trumpf) continue;
        for (int w = 8; w >= 0; --w) {
            const int h = gehalten(KartenIndex(farbe, w));
            if (!h) continue;
            if (h != sitz) break;
            ++oben;
        }
    }
    return truempfe[sitz] + oben == rest ? sitz : 0;
}
}  // namespace

std::optional<std::string> TSchieberSpieler::TTischTrumpfUmgebung::EinstellungLesen(
    const std::string& abschnitt, const std::string& schluessel) {
    return s_.tisch_.Programm().EinstellungLesen(abschnitt, schluessel);
}

bool TSchieberSpieler::TTischTrumpfUmgebung::EinstellungSchreiben(const std::string& abschnitt,
                                                                  const std::string& schluessel,
                                                                  const std::string& wert) {
    return s_.tisch_.Programm().EinstellungSchreiben(abschnitt, schluessel, wert);
}

void TSchieberSpieler::TTischTrumpfUmgebung::DenkLog(const std::string& zeile) {
    if (s_.TrumpfDenkLog.size() >= kDenkZeilen)
        s_.TrumpfDenkLog.erase(s_.TrumpfDenkLog.begin(), s_.TrumpfDenkLog.begin() + kDenkZeilen / 2);
    s_.TrumpfDenkLog.push_back(zeile);
    // The reasons go to the player's thinking log beside those of the card choice.
    if (s_.tischDaten_) s_.tischDaten_->DenkLog.SchieberDenkLog(zeile);
}

std::optional<int> TSchieberSpieler::TTischTrumpfUmgebung::GeschobenZaehler(const std::string& abschnitt,
                                                                            const std::string& modus) {
    if (!s_.tischDaten_) return std::nullopt;
    try {
        const common::TIniDatei zaehler(s_.tischDaten_->Dateien.Pfad("vfach_gesp.txt"));
        // A count that is no number or below 0 is damaged: the mode counts as never seen.
        const int n = zaehler.ReadInteger(abschnitt, modus, -1);
        return n >= 0 ? std::optional<int>(n) : std::nullopt;
    } catch (const std::exception&) {
        s_.tischDaten_->Umgebung.FehlerLoggen("vfach_gesp");
        return std::nullopt;
    }
}

std::string TSchieberSpieler::TTischTrumpfUmgebung::SitzName(int sitz) {
    return s_.tisch_.Name(sitz);
}

bool TSchieberSpieler::IstAlveraSchieber() const {
    return (tisch_.Modus == AlveraSchieber || tisch_.Modus == TurnierSchieber) &&
           tisch_.Regeln.CoiffeurArt == Kein;
}

TTrumpfWahlAuftrag TSchieberSpieler::TrumpfAuftrag(const TSpielSituation& situation, int sitz,
                                                   bool nachSchieben,
                                                   const ProSitz<std::int32_t>& matchStand) {
    TTrumpfWahlAuftrag a;
    a.Runde = tisch_.Runde;
    a.MatchStand = matchStand;
    a.Geschoben = nachSchieben;
    a.Situation = situation;
    a.Sitz = sitz;
    a.Stichproben = Einstellungen.PCTrumpfenLevel;
    a.MaxZeit = Einstellungen.TrumpfMaxZeit;
    a.Schluessel = tisch_.Name(1) + "_" + SchieberVariante;
    a.VorgabeName = tisch_.Programm().EinstellungLesen("AlveraSchieber", "DefaultName").value_or("");
    return a;
}

bool TSchieberSpieler::SchieberTrumpfWaehlen(const TSpielSituation& situation, int sitz, bool nachSchieben,
                                             const ProSitz<std::int32_t>& matchStand, byte& trumpf) {
    if (tisch_.Modus != AlveraSchieber && tisch_.Modus != TurnierSchieber)
        return SchnellTrumpfWaehlen(situation, sitz, nachSchieben, matchStand, trumpf);
    if (!IstAlveraSchieber())
        return ersatz_.SchieberTrumpfWaehlen(situation, sitz, nachSchieben, matchStand, trumpf);
    const TTrumpfJob job{nachSchieben, sitz, tisch_.Runde};
    TTrumpfAntwort antwort;
    if (abgeholt_ && abgeholt_->first == job) {
        antwort = abgeholt_->second;
        abgeholt_.reset();
        // What the thread's search learned is stored now, on this thread.
        if (abgeholtDienste_) dienste_.Nachtragen(*abgeholtDienste_);
        abgeholtDienste_.reset();
        if (antwort.SuchAnteil >= 0) LeistungSchreiben(*trumpfUmgebung_, antwort.SuchAnteil);
    } else {
        // Asked directly (the human's autoplay, a table without the thread): computed here. A
        // choice computed ahead for another seat goes on beside it.
        if (!voraus_ && !vorausGeschoben_) thread_->HaltAbwarten();
        const TRegeln regeln = tisch_.RegelnAktuell().ArbeiterKopie();
        TTrumpfWahl wahl(dienste_, uhr_, regeln, *trumpfUmgebung_);
        wahl.Ziel.Zielpunkte = regeln.Zielpunkte;
        wahl.Ziel.ZielrundenAktiv = tisch_.Schieber().ZielrundenAktiv;
        wahl.Ziel.Zielrunden = tisch_.Schieber().Zielrunden;
        // A choice replays alike from the same deal; the game's own draws go on unchanged.
        const ZufallsStartwertMerken gesichert;
        ZufallsStartwertSetzen(0);
        try {
            wahl.Waehlen(TrumpfAuftrag(situation, sitz, nachSchieben, matchStand), LetzteTrumpfWahl);
        } catch (const std::exception&) {
            tisch_.Programm().FehlerLoggen("wastrumpf_AlveraSchieber");
            LetzteTrumpfWahl.Trumpf = leer;
        }
        antwort.Trumpf = LetzteTrumpfWahl.Trumpf;
        antwort.SlalomRichtung = LetzteTrumpfWahl.SlalomRichtung;
    }
    for (const std::string& zeile : antwort.Zeilen) trumpfUmgebung_->DenkLog(zeile);
    trumpf = antwort.Trumpf;
    if (trumpf == leer && nachSchieben) trumpf = Herz;
    // The first hand that pushes starts a slalom of its partner from the end that suits it.
    if (trumpf == leer && (antwort.SlalomRichtung == obeslalom || antwort.SlalomRichtung == undeslalom))
        tisch_.Schieber().SlalomRichtung = static_cast<byte>(antwort.SlalomRichtung);
    return trumpf != leer;
}

bool TSchieberSpieler::SchnellTrumpfWaehlen(const TSpielSituation& situation, int sitz, bool nachSchieben,
                                            const ProSitz<std::int32_t>& matchStand, byte& trumpf) {
    const TRegeln regeln = tisch_.RegelnAktuell().ArbeiterKopie();
    TTrumpfBewertungsAuftrag auftrag;
    auftrag.MatchStand = matchStand;
    auftrag.AlveraSchieber = false;
    auftrag.VorhandWahl =
        tisch_.TischStatus == vorhandtrumpf || tisch_.TischStatus == TSchieber_1MachtVorhand;
    auto wissen = std::make_unique<TComputerWissen>();
    // The same hand values alike; the game's own draws go on unchanged.
    const ZufallsStartwertMerken gesichert;
    ZufallsStartwertSetzen(0);
    int beste = INT_MIN;
    trumpf = geschoben;
    for (int farbe = Herz; farbe <= Schaufel; ++farbe) {
        TSpielSituation kopie = situation;
        kopie.Trumpf = static_cast<byte>(farbe);
        AlleKartenWerteSetzen(kopie);
        const int wert = TrumpfBewerten(kopie, sitz, regeln, auftrag, *wissen);
        if (wert > beste) {
            beste = wert;
            trumpf = static_cast<byte>(farbe);
        }
    }
    // A seat pushed to must name one; the first hand names it when its team may reach the target
    // with it or it takes more than 90 points itself.
    return nachSchieben || beste >= 5000 || beste % 1000 > 90;
}

bool TSchieberSpieler::CoiffeurTrumpfWaehlen(const TSpielSituation& situation, const TRegeln& regeln,
                                             int sitz, bool imFass, int erster, const TCoiffeurPunkte& zeilen,
                                             const ProSitz<std::int32_t>& matchStand, byte& trumpf,
                                             int& zeile) {
    if (regeln.CoiffeurArt != Coiff1)
        return ersatz_.CoiffeurTrumpfWaehlen(situation, regeln, sitz, imFass, erster, zeilen, matchStand,
                                             trumpf, zeile);
    thread_->HaltAbwarten();
    const TRegeln kopie = regeln.ArbeiterKopie();
    TTrumpfWahl wahl(dienste_, uhr_, kopie, *trumpfUmgebung_);
    wahl.Ziel.Zielpunkte = kopie.Zielpunkte;
    if (tischDaten_) wahl.CoiffeurBank = &tischDaten_->CoiffeurBank();
    TTrumpfWahlAuftrag auftrag = TrumpfAuftrag(situation, sitz, imFass, matchStand);
    auftrag.CoiffeurPunkte = zeilen;
    auftrag.CoiffeurErster = erster;
    const ZufallsStartwertMerken gesichert;
    ZufallsStartwertSetzen(0);
    TTrumpfWahlErgebnis e;
    try {
        wahl.Waehlen(auftrag, e);
    } catch (const std::exception&) {
        tisch_.Programm().FehlerLoggen("wastrumpf_AlveraSchieber Coiffeur");
        e.Trumpf = leer;
    }
    if (e.Trumpf == leer || e.Zeile == 0) {
        // The seat im Fass must choose: the first open row then.
        if (imFass)
            return ersatz_.CoiffeurTrumpfWaehlen(situation, regeln, sitz, imFass, erster, zeilen, matchStand,
                                                 trumpf, zeile);
        return false;
    }
    trumpf = e.Trumpf;
    zeile = e.Zeile;
    return true;
}

TSchieberSpieler::TTrumpfEingabe TSchieberSpieler::TrumpfEingabe(
    TTisch& tisch, const TSpielSituation& situation, std::int32_t runde, int sitz, bool nachSchieben,
    bool naechsteRunde, const ProSitz<std::int32_t>* stand,
    std::shared_ptr<const TSpielSituation> rundenEnde) {
    // What the searches ahead learned counts for the choice, once they are done.
    if (!pipeline_.Laeuft()) VorausEinholen();
    TTrumpfEingabe e;
    TRegeln regeln = tisch.RegelnAktuell();
    regeln.Runde = runde;
    const TTrumpfWahlAuftrag auftrag =
        TrumpfAuftrag(situation, sitz, nachSchieben, stand ? *stand : tisch.MatchStand);
    e.Umgebung = std::make_shared<TTrumpfWahlSchnappschuss>(
        *trumpfUmgebung_, regeln, tisch.Name(1) + "_" + SchieberVariante, auftrag.VorgabeName);
    e.Auftrag = std::make_shared<TTrumpfWahlAuftrag>(auftrag);
    e.Auftrag->Runde = runde;
    e.Regeln = std::make_shared<TRegeln>(regeln.ArbeiterKopie());
    e.Ziel.Zielpunkte = e.Regeln->Zielpunkte;
    e.Ziel.ZielrundenAktiv = tisch.Schieber().ZielrundenAktiv;
    e.Ziel.Zielrunden = tisch.Schieber().Zielrunden;
    // The player's services as they are now: the thread reads nothing of the table live.
    e.Dienste = naechsteRunde ? dienste_.NaechsteRundeKopie(rundenEnde.get()) : dienste_.ThreadKopie();
    e.RundenEnde = std::move(rundenEnde);
    return e;
}

bool TSchieberSpieler::GleicheEingabe(const TTrumpfEingabe& a, const TTrumpfEingabe& b) {
    // The record and the rules are flat blocks: equal bytes read alike (a difference in padding
    // only costs the answer computed ahead).
    static_assert(std::is_trivially_copyable_v<TRegeln>);
    const TTrumpfWahlAuftrag &x = *a.Auftrag, &y = *b.Auftrag;
    return x.Runde == y.Runde && std::memcmp(&x.MatchStand, &y.MatchStand, sizeof x.MatchStand) == 0 &&
           x.Geschoben == y.Geschoben && x.Sitz == y.Sitz && x.Stichproben == y.Stichproben &&
           x.MaxZeit == y.MaxZeit && x.Schluessel == y.Schluessel && x.VorgabeName == y.VorgabeName &&
           x.CoiffeurErster == y.CoiffeurErster &&
           std::memcmp(&x.CoiffeurPunkte, &y.CoiffeurPunkte, sizeof x.CoiffeurPunkte) == 0 &&
           std::memcmp(&x.Situation, &y.Situation, sizeof x.Situation) == 0 &&
           std::memcmp(a.Regeln.get(), b.Regeln.get(), sizeof(TRegeln)) == 0 &&
           a.Ziel.Zielpunkte == b.Ziel.Zielpunkte && a.Ziel.ZielrundenAktiv == b.Ziel.ZielrundenAktiv &&
           a.Ziel.Zielrunden == b.Ziel.Zielrunden && a.Umgebung->GleicheEingaben(*b.Umgebung) &&
           a.Dienste->GleicheKopie(*b.Dienste);
}

TTrumpfWahlErgebnis TSchieberSpieler::TrumpfAufKopie(const TTrumpfEingabe& e, TTrumpfWahlAuftrag& auftrag,
                                                     TSuchUhr& uhr, const std::atomic<bool>& halt) {
    TTrumpfWahl wahl(*e.Dienste, uhr, *e.Regeln, *e.Umgebung);
    wahl.Ziel = e.Ziel;
    auftrag.Halt = &halt;
    ZufallsStartwertSetzen(0);
    TTrumpfWahlErgebnis ergebnis;
    wahl.Waehlen(auftrag, ergebnis);
    auftrag.Halt = nullptr;
    return ergebnis;
}

bool TSchieberSpieler::TrumpfJobStarten(const TTrumpfJob& job, const TTrumpfEingabe& eingabe, bool wartet,
                                        bool niedrig) {
    thread_->HaltAbwarten();
    TSuchUhr& uhr = uhr_;
    threadDienste_ = eingabe.Dienste;
    return thread_->Starten(
        job,
        [eingabe, auftrag = std::make_shared<TTrumpfWahlAuftrag>(*eingabe.Auftrag),
         &uhr](const std::atomic<bool>& halt) {
            const TTrumpfWahlErgebnis e = TrumpfAufKopie(eingabe, *auftrag, uhr, halt);
            TTrumpfAntwort a;
            a.Trumpf = e.Trumpf;
            a.SlalomRichtung = e.SlalomRichtung;
            a.Abgebrochen = e.Abgebrochen;
            a.Zeilen = std::move(eingabe.Umgebung->Zeilen);
            a.SuchAnteil = eingabe.Umgebung->SuchAnteil;
            return a;
        },
        wartet, niedrig);
}

bool TSchieberSpieler::ThreadErlaubt(TTisch& tisch) const {
    return Einstellungen.TrumpfenThread && IstAlveraSchieber() && !tisch.Link().IstNetzSpiel();
}

void TSchieberSpieler::VorausVerwerfen() {
    if (voraus_ || vorausGeschoben_) {
        thread_->Verwerfen();
        threadDienste_.reset();
    }
    voraus_.reset();
    vorausGeschoben_.reset();
    vorausAntwort_.reset();
    vorausDienste_.reset();
}

void TSchieberSpieler::VorausStarten(TTisch& tisch, const TSpielSituation& situation, std::int32_t runde,
                                     int sitz, bool nachSchieben, const ProSitz<std::int32_t>* stand,
                                     std::shared_ptr<const TSpielSituation> rundenEnde) {
    const TTrumpfJob job{nachSchieben, sitz, runde};
    TTrumpfEingabe eingabe = TrumpfEingabe(tisch, situation, runde, sitz, nachSchieben, runde != tisch.Runde,
                                           stand, std::move(rundenEnde));
    // While cards of the live round are played and its rest is still searched, the job yields
    // to the table.
    const int gespielt = tisch.Spiel.KartenGespielt;
    const bool niedrig = gespielt != 0 && gespielt != 36 && tisch.Runde != RestGehoertUnsRunde;
    if (!TrumpfJobStarten(job, eingabe, false, niedrig)) return;
    if (niedrig) ++NiedrigGestartet;
    (nachSchieben ? vorausGeschoben_ : voraus_).emplace(job, std::move(eingabe));
}

void TSchieberSpieler::NaechsteRundeStarten(TTisch& tisch, const TSpielSituation& naechste,
                                            const ProSitz<std::int32_t>& stand,
                                            std::shared_ptr<const TSpielSituation> rundenEnde) {
    VorausVerwerfen();
    abgeholt_.reset();
    abgeholtDienste_.reset();
    // Seat 1 is the human's: his choice is his own, his partner's answer to a push is computed.
    const int vorhand = NaechsterSpieler(naechste.Geber);
    if (vorhand == 1)
        VorausStarten(tisch, naechste, tisch.Runde + 1, 3, true, &stand, std::move(rundenEnde));
    else
        VorausStarten(tisch, naechste, tisch.Runde + 1, vorhand, false, &stand, std::move(rundenEnde));
}

void TSchieberSpieler::NaechsteRundeVorausBerechnen(TTisch& tisch) {
    if (!VorausBerechnen || !ThreadErlaubt(tisch)) return;
    // A job that is no choice computed ahead (one the table waits for) is left alone.
    if (thread_->Laeuft() && !voraus_ && !vorausGeschoben_) return;
    if (tisch.Schieber().ZielrundenAktiv && tisch.Runde + 1 > tisch.Schieber().Zielrunden) return;
    TSpielSituation naechste;
    if (!tisch.NaechsteRundeVorhersagen(naechste)) return;
    // A choice started during the round is kept when it read what the scored round left: the deal,
    // the score, the statistics with this round in them, every setting. Else it starts again.
    auto& erster = voraus_ ? voraus_ : vorausGeschoben_;
    if (erster && erster->first.Runde == tisch.Runde + 1 && erster->second.RundenEnde) {
        const TTrumpfJob& job = erster->first;
        if (GleicheEingabe(erster->second,
                           TrumpfEingabe(tisch, naechste, job.Runde, job.Sitz, job.Geschoben, true))) {
            for (auto* v : {&voraus_, &vorausGeschoben_})
                if (*v) (*v)->second.RundenEnde.reset();
            return;
        }
        ++VorausNeuGestartet;
    }
    NaechsteRundeStarten(tisch, naechste, tisch.MatchStand, nullptr);
}

bool TSchieberSpieler::RundenEndeVorhersagen(TTisch& tisch, bool restEntschieden, TSpielSituation& w,
                                             ProSitz<std::int32_t>& stand) {
    const TRegeln& regeln = tisch.RegelnAktuell();
    w = tisch.Spiel;
    auto ersteKarte = [&] {
        const TKartenListe l = ErlaubteKartenTrumpfspiel(w);
        return l.Anzahl > 0 && KarteSpielenTrumpfspiel(w, regeln, l.Karten[0]);
    };
    if (w.KartenGespielt >= 32) {
        // The last trick: every card is forced.
        while (w.KartenGespielt < 36)
            if (!ersteKarte()) return false;
    } else if (restEntschieden) {
        // The search found the rest decided: each trick is led by the end-game solver of the mode.
        while (w.KartenGespielt < 36) {
            if (w.KartenGespielt % 4 == 0) {
                int karte = 0;
                if (IstFarbe(w.Trumpf))
                    karte = players::TrumpfRest(w);
                else if (w.Trumpf == obenabe)
                    karte = players::ObeRest(w);
                else if (w.Trumpf == undenufe)
                    karte = players::UntenRest(w);
                else if (w.Trumpf == obeslalom || w.Trumpf == undeslalom)
                    karte = SlalomRest(w);
                if (karte < 1 || !IstKarteErlaubtTrumpfspiel(w, karte) ||
                    !KarteSpielenTrumpfspiel(w, regeln, karte))
                    return false;
            } else if (!ersteKarte()) {
                return false;
            }
        }
    } else {
        if (w.KartenGespielt < 24) return false;
        const int halter = w.KartenGespielt % 4 == 0 && w.StichNr < 9 ? RestHalter(w) : 0;
        if (halter) {
            // The holder plays its first legal trump, every other seat its first legal card.
            do {
                TKartenListe l = ErlaubteKartenTrumpfspiel(w);
                if (l.Anzahl == 0) return false;
                int karte = l.Karten[0];
                if (w.AmZug == halter)
                    for (int i = 0; i < l.Anzahl; ++i)
                        if (IstTrumpfKarte(w, w.Hand[halter][l.Karten[i]])) {
                            karte = l.Karten[i];
                            break;
                        }
                if (!KarteSpielenTrumpfspiel(w, regeln, karte)) return false;
            } while (w.KartenGespielt % 4 != 0);
        } else if (w.KartenGespielt <= 28) {
            return false;
        }
        while (w.KartenGespielt < 36) {
            if (!halter && ErlaubteKartenTrumpfspiel(w).Anzahl > 1) return false;
            if (!ersteKarte()) return false;
        }
    }
    for (int sitz = 1; sitz <= 4; ++sitz) stand[sitz] = tisch.MatchStand[sitz] + w.Punkte[sitz];
    // The Stöck not announced yet count for their holder's team.
    if (IstFarbe(w.Trumpf) && !w.StoeckGewertet) {
        const int sitz = WerHatStoeck(w, regeln);
        if (IstSitz(sitz)) {
            const int stoeck = 20 * regeln.Bewertung(w.Trumpf);
            stand[sitz] += stoeck;
            stand[PartnerSitz(sitz)] += stoeck;
        }
    }
    return true;
}

void TSchieberSpieler::WaehrendDerRundeVorausBerechnen(TTisch& tisch) {
    if (!VorausBerechnen || !ThreadErlaubt(tisch) || tisch.Regeln.CoiffeurArt != Kein) return;
    if (tisch.Spiel.KartenGespielt <= 7 || tisch.Spiel.KartenGespielt > 36) return;
    if (tisch.Schieber().ZielrundenAktiv && tisch.Runde + 1 > tisch.Schieber().Zielrunden) return;
    // One job per round; a job the table waits for is left alone.
    const auto& erster = voraus_ ? voraus_ : vorausGeschoben_;
    if (erster && erster->first.Runde == tisch.Runde + 1) return;
    if (thread_->Laeuft()) return;
    auto ende = std::make_shared<TSpielSituation>();
    ProSitz<std::int32_t> stand{};
    if (!RundenEndeVorhersagen(tisch, RestGehoertUnsRunde > 0 && RestGehoertUnsRunde == tisch.Runde, *ende,
                               stand))
        return;
    // A round that ends the match has no next one.
    for (int sitz = 1; sitz <= 4; ++sitz)
        if (stand[sitz] >= tisch.Regeln.Zielpunkte && !tisch.Schieber().ZielrundenAktiv) return;
    TSpielSituation naechste;
    if (!tisch.NaechsteRundeVorhersagen(naechste)) return;
    // The game totals go on from the end of this round.
    naechste.Gesamt = ende->Gesamt;
    NaechsteRundeStarten(tisch, naechste, stand, std::move(ende));
    ++WaehrendDerRundeGestartet;
}

void TSchieberSpieler::NaechstesSpielBerechnen(TTisch& tisch) {
    ersatz_.NaechstesSpielBerechnen(tisch);
    // After a card of the round: the next round's choice once this one's end is foreseen.
    if (tisch.Spiel.KartenGespielt > 0) {
        WaehrendDerRundeVorausBerechnen(tisch);
        return;
    }
    if (!VorausBerechnen || !ThreadErlaubt(tisch) || thread_->Laeuft() || voraus_ || vorausGeschoben_) return;
    // A computer first hand starts its own choice when the table asks it, in this same step.
    if (NaechsterSpieler(tisch.Spiel.Geber) != 1) return;
    if (tisch.TischStatus != TSchieber_1MachtVorhand && tisch.TischStatus != geschobentrumpf) return;
    VorausStarten(tisch, tisch.Spiel, tisch.Runde, 3, true);
}

void TSchieberSpieler::NaechstesSpielBerechnenGeschoben(TTisch& tisch) {
    if (!voraus_ || vorausAntwort_ || vorausGeschoben_ || !ThreadErlaubt(tisch) || thread_->Laeuft()) return;
    TTrumpfAntwort antwort;
    if (thread_->Abholen(voraus_->first, antwort) != TTrumpfThread::Stand::Fertig) return;
    // The first hand's answer waits here for the table; the thread is free for the partner's.
    vorausAntwort_ = antwort;
    vorausDienste_ = std::move(threadDienste_);
    if (antwort.Trumpf != leer) return;
    const TTrumpfJob& erster = voraus_->first;
    const int partner = erster.Sitz > 2 ? erster.Sitz - 2 : erster.Sitz + 2;
    VorausStarten(tisch, voraus_->second.Auftrag->Situation, erster.Runde, partner, true,
                  &voraus_->second.Auftrag->MatchStand, voraus_->second.RundenEnde);
}

void TSchieberSpieler::VorausTrumpfPruefen(TTisch& tisch, const TTrumpfJob& job) {
    auto& voraus = job.Geschoben ? vorausGeschoben_ : voraus_;
    if (!voraus || !(voraus->first == job)) {
        // Computed ahead for a choice that is not asked (the first hand made trump, another
        // round): dropped without a word.
        if ((voraus_ && voraus_->first.Runde != job.Runde) ||
            (vorausGeschoben_ && vorausGeschoben_->first.Runde != job.Runde))
            VorausVerwerfen();
        return;
    }
    const bool passt = GleicheEingabe(
        voraus->second, TrumpfEingabe(tisch, tisch.Spiel, tisch.Runde, job.Sitz, job.Geschoben));
    if (!passt) {
        ++VorausVerworfen;
        VorausVerwerfen();
        return;
    }
    ++VorausGenommen;
    voraus.reset();
    if (!job.Geschoben && vorausAntwort_) {
        abgeholt_.emplace(job, *vorausAntwort_);
        abgeholtDienste_ = std::move(vorausDienste_);
        vorausAntwort_.reset();
    }
}

bool TSchieberSpieler::TrumpfWirdBerechnet(TTisch& tisch, bool nachSchieben, int sitz) {
    if (!ThreadErlaubt(tisch)) return false;
    const TTrumpfJob job{nachSchieben, sitz, tisch.Runde};
    VorausTrumpfPruefen(tisch, job);
    if (abgeholt_ && abgeholt_->first == job) return false;
    // A job that ended without an answer is not started again: the choice then runs when asked.
    if (letzterStart_ && *letzterStart_ == job && !thread_->Laeuft()) {
        TTrumpfAntwort a;
        if (thread_->Abholen(job, a) == TTrumpfThread::Stand::Fertig) {
            abgeholt_.emplace(job, a);
            abgeholtDienste_ = std::move(threadDienste_);
        }
        return false;
    }
    TTrumpfAntwort antwort;
    switch (thread_->Abholen(job, antwort)) {
        case TTrumpfThread::Stand::Fertig:
            abgeholt_.emplace(job, antwort);
            abgeholtDienste_ = std::move(threadDienste_);
            return false;
        case TTrumpfThread::Stand::Wartet:
            return true;
        case TTrumpfThread::Stand::Keiner:
            break;
    }
    // A choice computed ahead that is still on the thread is not this one.
    VorausVerwerfen();
    const bool gestartet =
        TrumpfJobStarten(job, TrumpfEingabe(tisch, tisch.Spiel, tisch.Runde, sitz, nachSchieben), true);
    if (gestartet) letzterStart_ = job;
    return gestartet;
}

void TSchieberSpieler::TrumpfThreadHaltAbwarten(int aufrufer) {
    thread_->HaltAbwarten();
    ersatz_.TrumpfThreadHaltAbwarten(aufrufer);
}

void TSchieberSpieler::TrumpfThreadBeenden(int aufrufer) {
    thread_->HaltAbwarten();
    // An answer computed ahead is never taken unchecked.
    VorausVerwerfen();
    abgeholt_.reset();
    abgeholtDienste_.reset();
    letzterStart_.reset();
    ersatz_.TrumpfThreadBeenden(aufrufer);
}

}  // namespace duzo::schieber
