/*
 * Deals a round and keeps the figures derived from the cards in step with the trump. A table deal
 * picks dealer, random seed and card source, clears the round's fields, sets the trump, then works
 * out strengths, points and counts in that order, because each step reads the one before. A
 * second, compact path sets up a round from a given card order for look-ahead. The rest plays out
 * decided rounds, loads a fixed position and recomputes card values, including those of cards
 * already in tricks, after a trump change.
 */
#include "duzo/engine/geben.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/texte.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/spielarten/spielart.h"
#include "duzo/engine/weis.h"
#include "duzo/engine/zufall.h"

namespace duzo {

namespace {

// Wraps any number onto seats 1..4, also below 1: 5 gives 1, 0 gives 4 and -3 gives 1.
int SitzGewickelt(int sitz) {
    return ((sitz - 1) % 4 + 4) % 4 + 1;
}

// Skips leading '=' and spaces, then wants a number up to the very end: "=3" gives 3, while "3 "
// or an empty text gives no value.
std::optional<int> ZahlAus(const std::string& text) {
    std::size_t a = 0;
    while (a < text.size() && (text[a] == '=' || text[a] == ' ')) ++a;
    int zahl = 0;
    const char* ende = text.data() + text.size();
    const auto [p, fehler] = std::from_chars(text.data() + a, ende, zahl);
    if (fehler != std::errc() || p != ende) return std::nullopt;
    return zahl;
}

// The hand slot of a card number, searched in the hands (0 when no hand holds it).
bool KarteFinden(const TSpielSituation& s, int index, int& sitz, int& slot) {
    // The caller's own variables are the loop counters, so on a hit they already hold the
    // position.
    for (sitz = 1; sitz <= 4; ++sitz)
        for (slot = 1; slot <= 9; ++slot)
            if (IstGueltigeKarte(s.Hand[sitz][slot]) && KartenIndex(s.Hand[sitz][slot]) == index) return true;
    sitz = slot = 0;
    return false;
}

// Only the copy is marked as played; the card in the hand stays playable. Strengths have to be set
// after this, since the trump changes here.
void TrumpfkarteWenden(TSpielSituation& s, int sitz, int slot) {
    s.Trumpfkarte = s.Hand[sitz][slot];
    s.Trumpfkarte.Gespielt = 1;
    s.Trumpf = s.Trumpfkarte.Farbe;
}

}  // namespace

// Needs Geber to be set first, as the lead goes to the seat after the dealer; an invalid dealer
// counts as seat 4. Hands and trump are left alone.
void NeueRunde(TSpielSituation& s) {
    for (int sitz = 1; sitz <= 4; ++sitz) s.Punkte[sitz] = 0;
    s.StichNr = 1;
    s.KartenGespielt = 0;
    s.AmZug = NaechsterSpieler(s.Geber >= 1 && s.Geber <= 4 ? s.Geber : 4);
    s.AktStich.Ausspieler = s.AmZug;
    s.AktStich.Anzahl = 0;
}

void KartenZaehlen(TSpielSituation& s) {
    // The index of KartenIndexAufbauen and the counts in one pass over the hands.
    for (int sitz = 1; sitz <= 4; ++sitz) {
        // The seat's four counts side by side in one word, a byte each (at most 9), so no count
        // waits for the store of the one before.
        std::uint32_t zahl = 0;
        for (int slot = 1; slot <= 9; ++slot) {
            const TKarte& k = s.Hand[sitz][slot];
            const bool frei = !k.Gespielt;
            // An empty slot adds 0, and the mask keeps its shift within the word. Three cards of
            // suit 2 make 0x030000, read back below by shifting 16 bits.
            zahl += (static_cast<std::uint32_t>(frei) & static_cast<std::uint32_t>(k.Farbe <= 3))
                    << (8 * (k.Farbe & 3));
            if (k.Farbe > 3 || k.Wert > 8) continue;  // empty slot: no card to index
            const int i = KartenIndex(k);
            // A card is either held or played: a held one has an owner and a slot, a played one
            // only the seat that played it. The tables therefore change together.
            s.GespieltVon[i] = frei ? 0 : static_cast<byte>(sitz);
            s.Besitzer[i] = frei ? static_cast<byte>(sitz) : 0;
            s.Platz[i] = frei ? static_cast<byte>(slot) : 0;
        }
        for (int f = 0; f < 4; ++f)
            s.KartenProFarbe[sitz][f] = static_cast<std::int32_t>(zahl >> (8 * f) & 0xFF);
        s.HatBuur[sitz] = 0;
    }
    s.TruempfeDraussen = 0;
    // Modes without a trump suit have no trump Buur, so the zeros set above stand.
    if (s.Trumpf > Schaufel) return;
    // Summed before the Buur is taken out below, so this total still includes it.
    for (int sitz = 1; sitz <= 4; ++sitz) s.TruempfeDraussen += s.KartenProFarbe[sitz][s.Trumpf];
    const int buur = KartenIndex(s.Trumpf, Buur);
    const int halter = s.Besitzer[buur];
    if (halter >= 1 && halter <= 4 && !s.Hand[halter][s.Platz[buur]].Gespielt) {
        s.HatBuur[halter] = 1;
        // The Buur is tracked in HatBuur and not in the suit count: a holder of four trumps
        // including the Buur shows 3 here.
        --s.KartenProFarbe[halter][s.Trumpf];
    }
}

// Clears what a round leaves behind but keeps each card's suit, rank and played mark, and the seat
// totals in Punkte and Gesamt. Owner and slot tables are not touched either; KartenZaehlen
// rebuilds them.
void RundenFelderLoeschen(TSpielSituation& s) {
    for (int sitz = 1; sitz <= 4; ++sitz) {
        for (int slot = 1; slot <= 9; ++slot) {
            TKarte& k = s.Hand[sitz][slot];
            k.Gezeigt = k.Offen = k.WeisMarke = 0;
        }
        for (int f = 0; f < 4; ++f) {
            s.Blank[sitz][f] = 0;
            s.TopAbwurfStich[sitz][f] = 0;
        }
        for (int i = 0; i < 36; ++i) s.SignalKarte[sitz][i] = 0;
        // The markers 9 and 8 lie outside the suits 0..3 and mean no suit yet; a 0 would read as a
        // real suit.
        s.AnzugFarbe[sitz] = 9;
        s.SlalomAusFarbe[sitz] = s.SlalomVerworfen[sitz] = 8;
        s.Verworfen1[sitz] = s.Verworfen2[sitz] = 8;
        s.AusBeiVerworfen1[sitz] = s.AusBeiVerworfen2[sitz] = 8;
        s.StichZahl[sitz] = 0;
        s.EinzelPunkte[sitz] = 0;
    }
    s.StoeckGewertet = 0;
    s.BuurGespielt = 0;
    s.WeisGezeigt = 0;
    s.Trumpfkarte = TKarte{};
    s.Trumpfkarte.Farbe = KeineFarbe;
    s.Matsch = 0;
    s.AusFarbe = 0;
    s.StichStaerke = 0;
    s.StichHalter = 0;
    s.AktStich = TStich{};
    for (TStich& stich : s.Stiche) stich = TStich{};
    for (int i = 0; i < 36; ++i) s.KarteWeg[i] = s.StichKarte[i] = s.GespieltVon[i] = 0;
}

// The value before any choice is made. A turned card or a drawn suit may replace it while dealing.
byte StartTrumpf(spielart modus) {
    switch (modus) {
        case AlveraSchieber:
        case SidiBarrani:
            return leer;
        default:
            return obenabe;
    }
}

namespace {

struct TKartenVorlage {
    ProFarbe<std::int32_t> Staerke;
    std::int32_t Punktwert;
};

// Under Guggitaler the trump plays no part and the parts add up: the Queen of Herz counts 10 + 30
// = 40, any other Herz 10, the King of Kreuz 40.
int Punktwert(const TKarte& k, byte trumpf, bool guggi) {
    if (guggi)
        return (k.Farbe == Herz ? 10 : 0) + (k.Wert == Dame ? 30 : 0) +
               (k.Farbe == Kreuz && k.Wert == Koenig ? 40 : 0);
    // The slaloms and the Coiffeur Misère count like the direction they start in, so a round
    // holds its 157 points whatever the trump mode.
    if (trumpf == obenabe || trumpf == obeslalom || trumpf == TMisere) return PunkteObenabe[k.Wert];
    if (trumpf == undenufe || trumpf == undeslalom) return PunkteUndenufe[k.Wert];
    if (trumpf <= Schaufel && k.Farbe == trumpf) return PunkteTrumpf[k.Wert];
    return PunkteNormal[k.Wert];
}

// Strengths and points of every card under every trump mode, worked out once: a deal of the
// look-ahead then copies them instead of computing 36 cards anew.
struct TVorlagen {
    // Indexed by trump mode, then 1 for the Guggitaler kinds or 0 for the others, then
    // KartenIndex.
    TKartenVorlage v[FarbenAnzahl][2][36];
    TVorlagen() {
        for (int t = 0; t < FarbenAnzahl; ++t)
            for (int g = 0; g < 2; ++g)
                for (int i = 0; i < 36; ++i) {
                    TKarte k{};
                    k.Farbe = static_cast<byte>(FarbeVonIndex(i));
                    k.Wert = static_cast<byte>(WertVonIndex(i));
                    // Reads the card's suit and rank, so both must be filled in first.
                    KartenStaerkeSetzen(k, static_cast<byte>(t));
                    v[t][g][i].Staerke = k.Staerke;
                    v[t][g][i].Punktwert = Punktwert(k, static_cast<byte>(t), g == 1);
                }
    }
};

const TVorlagen& Vorlagen() {
    // Built on the first call, which C++ guards against several threads starting at once, and only
    // read afterwards.
    static const TVorlagen vorlagen;
    return vorlagen;
}

}  // namespace

// Has to run again whenever Trumpf changes, because the cards store their strengths and points
// instead of working them out on use. Empty slots are skipped.
void StaerkenUndPunkteSetzen(TSpielSituation& s, spielart modus) {
    const bool guggi = modus == Guggitaler || modus == GuggitalerTutti;
    // A trump value beyond the table would index past its end, so these cards are computed one by
    // one.
    if (s.Trumpf >= FarbenAnzahl) {
        for (auto& hand : s.Hand)
            for (TKarte& k : hand) {
                if (!IstGueltigeKarte(k)) continue;
                KartenStaerkeSetzen(k, s.Trumpf);
                k.Punktwert = Punktwert(k, s.Trumpf, guggi);
            }
        return;
    }
    const TKartenVorlage* vorlage = Vorlagen().v[s.Trumpf][guggi ? 1 : 0];
    for (auto& hand : s.Hand)
        for (TKarte& k : hand) {
            if (!IstGueltigeKarte(k)) continue;
            const TKartenVorlage& v = vorlage[KartenIndex(k)];
            k.Staerke = v.Staerke;
            k.Punktwert = v.Punktwert;
        }
}

// The card order holds nine cards per seat: seat 2 starts at position 9. Every card must occur
// exactly once, or the owner table has gaps and the Buur lookup fails. A trump outside the known
// modes asks for the game kind's own start.
void RundeAufsetzen(TSpielSituation& s, const TRegeln& regeln, const Feld<byte, 0, 35>& karten, int geber,
                    int trumpf) {
    // A look-ahead deals thousands of rounds: one block clear, then one pass over the cards that
    // sets strengths, points, card tables and counts together.
    const ProSitz<std::int32_t> gesamt = s.Gesamt;
    std::memset(static_cast<void*>(&s), 0, sizeof s);
    s.Gesamt = gesamt;
    s.Geber = geber >= 1 && geber <= 4 ? geber : 1;
    const bool karteGewendet = !(trumpf >= 0 && trumpf < FarbenAnzahl) && TrumpfkarteGewendet(regeln.Modus);
    byte t = trumpf >= 0 && trumpf < FarbenAnzahl ? static_cast<byte>(trumpf) : StartTrumpf(regeln.Modus);
    // The turned card is the dealer's ninth: for dealer 2 that is position 1 * 9 + 8 = 17. The
    // suit is needed before the loop because the templates depend on the trump.
    if (karteGewendet) t = static_cast<byte>(FarbeVonIndex(karten[(s.Geber - 1) * 9 + 8]));
    s.Trumpf = t;
    const bool guggi = regeln.Modus == Guggitaler || regeln.Modus == GuggitalerTutti;
    const TKartenVorlage* vorlage = Vorlagen().v[t][guggi ? 1 : 0];
    int i = 0;
    for (int sitz = 1; sitz <= 4; ++sitz) {
        for (int slot = 1; slot <= 9; ++slot, ++i) {
            const int index = karten[i];
            TKarte& k = s.Hand[sitz][slot];
            k.Farbe = static_cast<byte>(FarbeVonIndex(index));
            k.Wert = static_cast<byte>(WertVonIndex(index));
            k.Staerke = vorlage[index].Staerke;
            k.Punktwert = vorlage[index].Punktwert;
            s.Besitzer[index] = static_cast<byte>(sitz);
            s.Platz[index] = static_cast<byte>(slot);
            ++s.KartenProFarbe[sitz][k.Farbe];
        }
        // After the block clear these would be 0, which is a suit, so the no-suit markers are put
        // back.
        s.AnzugFarbe[sitz] = 9;
        s.SlalomAusFarbe[sitz] = s.SlalomVerworfen[sitz] = 8;
        s.Verworfen1[sitz] = s.Verworfen2[sitz] = 8;
        s.AusBeiVerworfen1[sitz] = s.AusBeiVerworfen2[sitz] = 8;
    }
    s.Trumpfkarte.Farbe = KeineFarbe;
    if (karteGewendet) TrumpfkarteWenden(s, s.Geber, 9);
    if (t <= Schaufel) {
        // Nothing is played yet, so all nine trumps are out. The Buur leaves the suit count here
        // just as in KartenZaehlen.
        s.TruempfeDraussen = 9;
        const int halter = s.Besitzer[KartenIndex(t, Buur)];
        s.HatBuur[halter] = 1;
        --s.KartenProFarbe[halter][t];
    }
    NeueRunde(s);
    if (regeln.Modus == Sticheansagen && trumpf < 0) s.Trumpf = leer;  // the bids come first
}

// Returns false only when a networked deal can't be read. By then the round has been prepared, the
// shuffle counter raised and the seed set, so a caller that tries again repeats those steps.
bool TKartenGeber::Kartenmischen(TSpielSituation& spiel, const TRegeln& regeln, TGebenKontext& kontext,
                                 int geber) {
    TGeberUmgebung& umg = *umg_;
    const int runde = regeln.Runde;
    const spielart modus = regeln.Modus;
    const bool coiffeur = regeln.CoiffeurArt == Coiff1 || regeln.CoiffeurArt == Coiff2;

    // 1. The dealer: a resumed game's log names him, else the given seat is logged.
    const std::string geberSchluessel = "Kartenmischen_" + std::to_string(runde);
    if (auto wert = umg.AblaufcodeWert(geberSchluessel)) {
        const auto sitz = ZahlAus(*wert);
        // Log and table may number the seats differently, so seats are converted on reading here
        // and on writing below. An unreadable entry leaves the given dealer in place.
        const int tischSitz = sitz ? umg.SitzAusLog(*sitz) : 0;
        if (tischSitz >= 1 && tischSitz <= 4) {
            geber = tischSitz;
            spiel.Geber = geber;
            umg.InfoPufferAnfuegen("KartenMischen Gegeben hat wer=" + std::to_string(geber) +
                                   " Name=" + umg.SitzName(geber));
        } else {
            umg.FehlerLoggen("Kartenmischen: Geber im Ablaufcode unlesbar: " + wert->substr(0, 20));
        }
    } else if (geber >= 1 && geber <= 4) {
        umg.AblaufcodeZeileMerken(geberSchluessel + "=" + std::to_string(umg.SitzFuerLog(geber)));
    }
    if (geber < 1 || geber > 4) geber = spiel.Geber >= 1 && spiel.Geber <= 4 ? spiel.Geber : 1;
    umg.InfoPufferAnfuegen("kartenmischen " + std::to_string(geber) + ", " + umg.SitzName(geber));
    // From the second Coiffeur round on, the dealer follows from the first one and overrides
    // argument and log: first dealer 3 in round 3 gives 5, wrapped to seat 1.
    if (coiffeur && runde > 1) {
        geber = SitzGewickelt(kontext.CoiffeurErsterGeber + runde - 1);
        spiel.Geber = geber;
    }

    // 2. A fresh round.
    umg.ZufallAusUhr();
    ++MischZaehler;
    spiel.TrumpfMacher = 0;
    umg.RundeVorbereiten();

    // 3. Seed: a tournament's games deal alike for every player, a networked table by its game number.
    if (kontext.NetzTisch) {
        // The context keeps this value, so the tests for modes 0 and 2 below don't apply to a
        // networked table.
        kontext.Spielmodus = 3;
        ZufallsStartwertSetzen(kontext.NetzSpielNummer);
    } else if (kontext.Spielmodus == 0) {
        std::string text;
        if (kontext.Qualifikationsturnier) text = kontext.TCode + "Qualifikationsturnier";
        // The round is not part of the text, so rounds on the same level restart the same number
        // sequence. A kind from 21 up uses name 0 to stay within the table.
        text += kontext.TurnierName + SpielName[modus < 21 ? modus : 0] + std::to_string(regeln.TurnierStufe);
        ZufallsStartwertSetzen(common::TextPruefsumme(text));
    }

    // 4. The hands the new distribution is shuffled from.
    if (!kontext.NetzTisch) {
        // Round 1 starts from a fresh pack, except on tournament levels from 2 up, which go on
        // from the tricks like later rounds. The tricks must still be there, so the round's fields
        // are cleared only after the deal.
        if (runde == 1 && !(kontext.Spielmodus == 0 && regeln.TurnierStufe >= 2))
            UngemischtesPaket(spiel);
        else
            VerteilungAusStichen(spiel);
    }

    // 5. The distribution, by source.
    std::int32_t trumpfkarte = -1, vGeber = -1, erster = -1;
    // gegeben means that the source also decides the dealer and the turned card; gelesen only that
    // the hands were filled.
    bool gegeben = false;
    bool gelesen = false;
    if (kontext.NetzTisch) {
        if (!Verteilungen.KartenverteilungLesen(spiel, trumpfkarte, vGeber, QuelleEmpfangen, erster, regeln,
                                                kontext.IstOrganisator))
            return false;
        // Turns the received hands to this player's view: with offset 1, seat 4 becomes seat 1,
        // and an offset of -1 counts as 3. The copy is needed because the seats overwrite each
        // other.
        const int versatz = ((kontext.SitzVersatz % 4) + 4) % 4;
        if (versatz != 0) {
            const auto haende = spiel.Hand;
            for (int sitz = 1; sitz <= 4; ++sitz) spiel.Hand[SitzGewickelt(sitz + versatz)] = haende[sitz];
        }
        if (runde == 1) {
            gegeben = true;
            vGeber = SitzGewickelt(vGeber + versatz);
            erster = SitzGewickelt(erster + versatz);
        }
        gelesen = true;
    } else {
        const int art = umg.KartenverteilungsArt();
        // The first source that applies wins: a replay text, then a repeat of this game, then the
        // player's chosen distribution. Only if none could be read is a new one made.
        if (!Verteilungen.ReplayText.empty()) {
            gelesen =
                Verteilungen.KartenverteilungLesen(spiel, trumpfkarte, vGeber, QuelleReplay, erster, regeln);
            // Cleared even when reading failed, so the same text isn't tried again next round.
            Verteilungen.ReplayText.clear();
        } else if (Verteilungen.DiesesSpielWiederholen) {
            gelesen = Verteilungen.KartenverteilungLesen(spiel, trumpfkarte, vGeber, QuelleDiesesSpiel,
                                                         erster, regeln);
        } else if (kontext.Spielmodus == 2 && (art == 1 || (art == 2 && runde == 1))) {
            gelesen = Verteilungen.KartenverteilungLesen(
                spiel, trumpfkarte, vGeber, art == 1 ? QuelleLetztes : QuelleSelbst, erster, regeln);
        }
        // Taken before the fallback, so a freshly made deal doesn't change the dealer or the
        // turned card.
        gegeben = gelesen;
        if (!gelesen) {
            Verteilungen.KartenverteilungErzeugen(runde, -1, spiel, regeln, kontext);
            gelesen =
                Verteilungen.KartenverteilungLesen(spiel, trumpfkarte, vGeber, QuelleErzeugt, erster, regeln);
        }
        if (!gelesen) KartenInHaende(spiel, ZufallsKarten());  // never a round without cards
    }
    // Wipes the turned card too, so it must come before the trump step below.
    RundenFelderLoeschen(spiel);

    // 6. Starting trump and dealer by game kind.
    if (gegeben && vGeber >= 1 && vGeber <= 4) geber = vGeber;
    spiel.Geber = geber;
    spiel.Trumpf = StartTrumpf(modus);
    if (modus == MisereMolotow)
        for (int sitz = 1; sitz <= 4; ++sitz)
            spiel.HandWeis[sitz] = spiel.StichWeis[sitz] = spiel.StoeckPunkte[sitz] =
                spiel.StoeckImStich[sitz] = 0;
    if (TrumpfkarteGewendet(modus, kontext.DiffTrumpfRegel)) {
        // A given turned card is looked up in the hands, as it need not lie with the dealer; if it
        // isn't found, the dealer's ninth card is turned.
        int sitz = 0, slot = 0;
        if (gegeben && IstKartenIndex(trumpfkarte) && KarteFinden(spiel, trumpfkarte, sitz, slot))
            TrumpfkarteWenden(spiel, sitz, slot);
        else
            TrumpfkarteWenden(spiel, geber, 9);
    } else if (modus == Differenzler && kontext.DiffTrumpfRegel == 1) {
        int farbe = Random(4);
        if (kontext.NetzTisch) {
            // The organiser takes the suit from its own distribution, the others take the one in
            // their context. A value outside 0..3 is logged and becomes Herz, so the round still
            // has a trump.
            farbe = kontext.IstOrganisator ? Verteilungen.ZufallsTrumpf : kontext.DiffZufallsTrumpf;
            if (farbe < 0 || farbe > 3) {
                umg.FehlerLoggen("Differenzler: kein gueltiger Zufallstrumpf (" + std::to_string(farbe) +
                                 ")");
                farbe = Herz;
            }
        }
        spiel.Trumpf = static_cast<byte>(farbe);
    }

    // 7. Strengths and point values for the starting mode.
    StaerkenUndPunkteSetzen(spiel, modus);

    // 8. Counts, a new round, the deal kept as text.
    KartenZaehlen(spiel);
    // Comes after the dealer is final, because the first lead is derived from it.
    NeueRunde(spiel);
    if (kontext.NetzTisch)
        umg.SendeSpielUndRunde(runde);
    else if (runde == 1)
        Verteilungen.VerteilungSpeichern(spiel, "Letztes", true, regeln);
    Verteilungen.DiesesSpiel =
        Verteilungen.VerteilungSpeichern(spiel, "DiesesSpiel", !kontext.NetzTisch, regeln);
    // A repeat holds for one deal.
    Verteilungen.DiesesSpielWiederholen = false;
    if (modus == Sticheansagen) spiel.Trumpf = leer;  // dealt under obenabe; the bids come first

    // 9. The table reset of the games that show Weis or choose their trump later.
    if (SpielartInfo(modus).TischMarkenBeimGeben) TischZuruecksetzen(spiel, regeln);

    // 10. and 11.
    spiel.WeisGezeigt = 0;
    KartenIndexAufbauen(spiel);
    if (modus == AlveraSchieber) {
        spiel.Trumpf = leer;
        if (coiffeur && runde == 1) {
            auto wer = umg.AblaufcodeWert("werimersten");
            const auto sitz = wer ? ZahlAus(*wer) : std::nullopt;
            // A resumed match takes its first dealer from the log; otherwise this round's dealer
            // is noted there. Later rounds count on from this seat.
            if (sitz && *sitz >= 1 && *sitz <= 4) {
                kontext.CoiffeurErsterGeber = *sitz;
            } else {
                kontext.CoiffeurErsterGeber = geber;
                umg.AblaufcodeZeileMerken("werimersten=" + std::to_string(geber));
            }
        } else if (!coiffeur) {
            const int sitz = NaechsterSpieler(geber);
            if (auto chance = umg.Siegchance(spiel, sitz)) {
                // The chance is out of 1000 for the seat after the dealer. For seats 2 and 4 it is
                // turned round to the side of seats 1 and 3: 620 becomes 380.
                const int wert = sitz == 2 || sitz == 4 ? 1000 - *chance : *chance;
                if (kontext.NetzTisch && kontext.IstOrganisator) umg.SendeVerteilInfo(runde, wert);
                umg.EinstellungSchreiben("Siegchance", "Runde" + std::to_string(runde), std::to_string(wert));
            }
        }
    }
    umg.GebenAbgeschlossen(spiel);
    return true;
}

// Clears the cards' marks before the display is reset, then looks up again who holds the Stöck, so
// the hands must already be dealt.
void TKartenGeber::TischZuruecksetzen(TSpielSituation& spiel, const TRegeln& regeln) {
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (int slot = 1; slot <= 9; ++slot)
            spiel.Hand[sitz][slot].Gezeigt = spiel.Hand[sitz][slot].WeisMarke = 0;
    umg_->TischAnzeigeZuruecksetzen(spiel);
    for (int sitz = 1; sitz <= 4; ++sitz) {
        spiel.SlalomAusFarbe[sitz] = spiel.SlalomVerworfen[sitz] = 8;
        spiel.Verworfen2[sitz] = spiel.AusBeiVerworfen2[sitz] = 8;
        spiel.AusBeiVerworfen1[sitz] = spiel.Verworfen1[sitz] = 8;
    }
    spiel.StoeckGewertet = 0;
    spiel.StoeckSitz = WerHatStoeck(spiel, regeln);
}

bool TKartenGeber::ExpressSchluss(TSpielSituation& spiel, const TRegeln& regeln, bool erlaubt) {
    // Applies only between tricks with cards still to play; in the middle of a trick the count
    // isn't a multiple of 4.
    if (!erlaubt || spiel.KartenGespielt % 4 != 0 || spiel.KartenGespielt >= 36) return false;
    int summe = 0;
    for (int sitz = 1; sitz <= 4; ++sitz) summe += spiel.Punkte[sitz];
    if (summe != 9) return false;
    // The fixed seed makes the random ending repeatable for the same position.
    ZufallsStartwertSetzen(0);
    RestZufaelligSpielen(spiel, regeln);
    return true;
}

bool TKartenGeber::GuggiExpress(TSpielSituation& spiel, const TRegeln& regeln, bool ausspielen) {
    static const int voll[5] = {45, 90, 80, 40, 50};
    int summe = 0;
    for (int sitz = 1; sitz <= 4; ++sitz) summe += spiel.Punkte[sitz];
    // The five totals repeat every five rounds: round 1 and round 6 both use 45. The double modulo
    // keeps the row within 0..4 even for round 0.
    const int zeile = ((regeln.Runde - 1) % 5 + 5) % 5;
    if (std::abs(summe) != voll[zeile]) return false;
    // Without ausspielen this is just a test and the position stays as it is.
    if (ausspielen) RestZufaelligSpielen(spiel, regeln);
    return true;
}

void TKartenGeber::RestZufaelligSpielen(TSpielSituation& spiel, const TRegeln& regeln) {
    while (spiel.KartenGespielt < 36) {
        // Worked out anew for each card, because every card laid changes what is legal next.
        const TKartenListe liste = ErlaubteKarten(spiel, regeln);
        if (liste.Anzahl <= 0) break;
        const int vorher = spiel.KartenGespielt;
        umg_->KarteLegenEinzelspiel(spiel, regeln, liste.Karten[Random(liste.Anzahl)]);
        if (spiel.KartenGespielt == vorher) break;  // the table refused the card: leave the rest to it
    }
}

// Replaces the round number and the game kind in the caller's rules as well, not just the
// position.
void TKartenGeber::TestStellungLaden(TSpielSituation& spiel, TRegeln& regeln) {
    NeueRunde(spiel);
    regeln.Runde = 4;
    regeln.Modus = Schellenjass;
    umg_->SpielstandSetzen(7, 7, 10, 3);
    const int punkte[5] = {0, 4, 1, 0, 1};
    for (int sitz = 1; sitz <= 4; ++sitz) spiel.Punkte[sitz] = punkte[sitz];
    for (int q = 1; q <= 9; ++q) spiel.Stiche[q].Gewinner = 0;

    // Three cards left per seat; the other 24 lie played in the other slots, so the pack stays whole.
    static const byte rest[4][3][2] = {
        {{Schaufel, Wert7}, {Kreuz, Wert7}, {Kreuz, Bauer}},
        {{Herz, Wert10}, {Herz, Bauer}, {Kreuz, Wert6}},
        {{Herz, Wert6}, {Ecken, Wert8}, {Ecken, Koenig}},
        {{Kreuz, Wert8}, {Kreuz, Dame}, {Kreuz, As}},
    };
    // Marks the 12 cards still held. The other 24 fill slots 4 to 9 of the four seats exactly, so
    // the search for the next played card stays within the pack.
    bool imSpiel[36] = {};
    for (const auto& sitz : rest)
        for (const auto& k : sitz) imSpiel[KartenIndex(k[0], k[1])] = true;
    int gespielt = 0;
    for (int sitz = 1; sitz <= 4; ++sitz) {
        for (int slot = 1; slot <= 9; ++slot) {
            TKarte& k = spiel.Hand[sitz][slot];
            k = TKarte{};
            if (slot <= 3) {
                k.Farbe = rest[sitz - 1][slot - 1][0];
                k.Wert = rest[sitz - 1][slot - 1][1];
                // Strength is set in the card's own suit only, so it can win just when that suit
                // is led.
                k.Staerke[k.Farbe] = k.Wert;
            } else {
                while (imSpiel[gespielt]) ++gespielt;
                k.Farbe = static_cast<byte>(FarbeVonIndex(gespielt));
                k.Wert = static_cast<byte>(WertVonIndex(gespielt));
                k.Gespielt = 1;
                spiel.KarteWeg[gespielt] = 1;
                ++gespielt;
            }
        }
        for (int f = 0; f < 4; ++f) spiel.Blank[sitz][f] = 0;
    }
    spiel.Trumpf = obenabe;
    spiel.KartenGespielt = 24;
    // 24 cards are six whole tricks: the seventh is next, so the round ends after the ninth.
    spiel.StichNr = 7;
    spiel.AmZug = 1;
    spiel.AktStich = TStich{};
    spiel.AktStich.Ausspieler = 1;
    spiel.StichHalter = 0;
    spiel.StichStaerke = 0;
    // Needs the hands, the played marks and the trump, so it follows them all.
    KartenZaehlen(spiel);
    umg_->TischImSpiel();
}

// To be called once the new trump is in Trumpf; it also revalues the cards already lying in
// tricks.
void KartenWerteNachTrumpfSetzen(TSpielSituation& s, spielart modus) {
    StaerkenUndPunkteSetzen(s, modus);
    // The trick cards go through the same routine in a scratch record: trick q of a seat in slot q,
    // the current trick in slot 9.
    TSpielSituation hilfe{};
    hilfe.Trumpf = s.Trumpf;
    // In trick 5 four are complete. The limit of 8 keeps slot 9 free for the current trick.
    const int fertig = std::clamp(s.StichNr - 1, 0, 8);
    for (int sitz = 1; sitz <= 4; ++sitz) {
        // A zeroed card would pass for a real one, so unused slots are marked empty.
        for (int q = 1; q <= 9; ++q) hilfe.Hand[sitz][q].Farbe = leer;
        for (int q = 1; q <= fertig; ++q) hilfe.Hand[sitz][q] = s.Stiche[q].Karten[sitz];
        hilfe.Hand[sitz][9] = s.AktStich.Karten[sitz];
    }
    StaerkenUndPunkteSetzen(hilfe, modus);
    for (int sitz = 1; sitz <= 4; ++sitz) {
        for (int q = 1; q <= fertig; ++q) s.Stiche[q].Karten[sitz] = hilfe.Hand[sitz][q];
        s.AktStich.Karten[sitz] = hilfe.Hand[sitz][9];
    }
    // Must follow the copy back, since it compares the new strengths in the current trick.
    StichHalterUndZaehlungSetzen(s);
}

// Finds the current trick's holder again from the stored strengths. With no card laid or no valid
// lead, holder and strength stay as they were, but the counts are still renewed.
void StichHalterUndZaehlungSetzen(TSpielSituation& s) {
    if (s.AktStich.Anzahl > 0 && IstFarbe(s.AusFarbe) && IstSitz(s.AktStich.Ausspieler)) {
        int sitz = s.AktStich.Ausspieler;
        // Starting below 0 lets a first card of strength 0 take the trick; on equal strength the
        // earlier card keeps it.
        s.StichStaerke = -1;
        // Walks in playing order: three cards led by seat 3 are read from seats 3, 4 and 1.
        for (int i = 0; i < s.AktStich.Anzahl; ++i, sitz = sitz % 4 + 1) {
            const int staerke = s.AktStich.Karten[sitz].Staerke[s.AusFarbe];
            if (staerke > s.StichStaerke) {
                s.StichStaerke = staerke;
                s.StichHalter = sitz;
            }
        }
    }
    KartenZaehlen(s);
}

}  // namespace duzo
