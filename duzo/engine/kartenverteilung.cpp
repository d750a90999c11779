/*
 * Makes, reads and deals out the 36 cards of a round. A deal travels as text: 36 card numbers in
 * hand order, then trump card, dealer and first player. KartenverteilungErzeugen shuffles on from
 * the last generated deal, keeps the text under its round, sends it and logs it;
 * KartenverteilungLesen later takes a text from the chosen source, checks it and fills the hands.
 * A deal logged for the round goes before either one's own text, so a resumed game gets its old
 * cards. The round texts are shared under a mutex.
 */
#include "duzo/engine/kartenverteilung.h"

#include <charconv>

#include "duzo/engine/spielarten/spielart.h"
#include "duzo/engine/zufall.h"

namespace duzo {

// The unsorted pack with trump card 0, dealer 1 and first player 2. QuellText falls back to it
// when a setting is absent or empty.
const char* const StandardVerteilungText =
    "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 0 1 2";

namespace {

// Splits off the next blank-separated token; false at the end of the text.
bool NaechstesWort(std::string_view& rest, std::string_view& wort) {
    std::size_t a = 0;
    while (a < rest.size() && (rest[a] == ' ' || rest[a] == '\t' || rest[a] == '\r' || rest[a] == '\n')) ++a;
    if (a == rest.size()) {
        rest = {};
        return false;
    }
    std::size_t e = a;
    while (e < rest.size() && rest[e] != ' ' && rest[e] != '\t' && rest[e] != '\r' && rest[e] != '\n') ++e;
    // Both views point into the caller's text, which must outlive them.
    wort = rest.substr(a, e - a);
    rest = rest.substr(e);
    return true;
}

// The whole word has to be a number: "12a" is refused because reading stops before its end. A
// minus sign is accepted, so the callers check the range themselves.
bool ZahlLesen(std::string_view wort, int& zahl) {
    if (wort.empty() || wort.size() > 9) return false;
    const auto [ende, fehler] = std::from_chars(wort.data(), wort.data() + wort.size(), zahl);
    return fehler == std::errc() && ende == wort.data() + wort.size();
}

void Grund(std::string* grund, std::string text) {
    if (grund) *grund = std::move(text);
}

// 36 numbers within 0..35 and none twice can only be the complete pack. On success the rest starts
// after the 36th number; on failure the cards may be partly filled, which is why the callers pass
// a local field.
bool KartenTeilLesen(std::string_view& rest, Feld<byte, 0, 35>& karten, std::string* grund) {
    bool gesehen[36] = {};
    for (int i = 0; i < 36; ++i) {
        std::string_view wort;
        int n = 0;
        if (!NaechstesWort(rest, wort)) {
            Grund(grund, "nur " + std::to_string(i) + " Karten");
            return false;
        }
        if (!ZahlLesen(wort, n)) {
            Grund(grund, "keine Zahl: " + std::string(wort.substr(0, 20)));
            return false;
        }
        if (n < 0 || n > 35) {
            Grund(grund, "Karte ausserhalb 0..35: " + std::to_string(n));
            return false;
        }
        if (gesehen[n]) {
            Grund(grund, "Karte doppelt: " + std::to_string(n));
            return false;
        }
        gesehen[n] = true;
        karten[i] = static_cast<byte>(n);
    }
    return true;
}

int SitzDavor(int sitz) {
    return sitz <= 1 ? 4 : sitz - 1;
}

}  // namespace

// The target changes only on success. Words after the 36th are ignored, so a full deal text with
// its three closing numbers can be read here too.
bool KartennummernLesen(std::string_view text, Feld<byte, 0, 35>& karten, std::string* grund) {
    Feld<byte, 0, 35> neu;
    if (!KartenTeilLesen(text, neu, grund)) return false;
    karten = neu;
    return true;
}

bool VerteilungLesen(std::string_view text, TVerteilung& verteilung, std::string* grund) {
    // A received text carries " RUNDE=" and the round after the numbers.
    const std::size_t runde = text.find("RUNDE");
    if (runde != std::string_view::npos) text = text.substr(0, runde);
    TVerteilung neu{};
    if (!KartenTeilLesen(text, neu.Karten, grund)) return false;
    int werte[3] = {};
    for (int i = 0; i < 3; ++i) {
        std::string_view wort;
        if (!NaechstesWort(text, wort) || !ZahlLesen(wort, werte[i])) {
            Grund(grund, "Trumpfkarte, Geber und Ausspieler fehlen");
            return false;
        }
    }
    // Exactly 39 numbers are allowed; a round suffix left on the text would be refused here.
    std::string_view ueberzaehlig;
    if (NaechstesWort(text, ueberzaehlig)) {
        Grund(grund, "ueberzaehlige Angabe: " + std::string(ueberzaehlig.substr(0, 20)));
        return false;
    }
    if (werte[0] < 0 || werte[0] > 35 || werte[1] < 1 || werte[1] > 4 || werte[2] < 1 || werte[2] > 4) {
        Grund(grund, "Trumpfkarte oder Sitz ausserhalb des Bereichs");
        return false;
    }
    neu.Trumpfkarte = werte[0];
    neu.Geber = werte[1];
    neu.ErsterSpieler = werte[2];
    verteilung = neu;
    return true;
}

// A blank also follows the last number, and VerteilungText relies on it when it appends the trump
// card. Two digits and a blank per card give the reserved length.
std::string KartennummernText(const Feld<byte, 0, 35>& karten) {
    std::string text;
    text.reserve(36 * 3);
    for (byte k : karten) {
        text += std::to_string(k);
        text += ' ';
    }
    return text;
}

std::string VerteilungText(const TVerteilung& v) {
    return KartennummernText(v.Karten) + std::to_string(v.Trumpfkarte) + " " + std::to_string(v.Geber) + " " +
           std::to_string(v.ErsterSpieler);
}

// Place i belongs to seat i / 9 + 1 and slot i % 9 + 1: place 0 is seat 1 slot 1, place 20 is seat
// 3 slot 3. The slot is reset first, so nothing of the card it held before remains.
void KartenInHaende(TSpielSituation& s, const Feld<byte, 0, 35>& karten) {
    for (int i = 0; i < 36; ++i) {
        TKarte& k = s.Hand[i / 9 + 1][i % 9 + 1];
        k = TKarte{};
        k.Farbe = static_cast<byte>(FarbeVonIndex(karten[i]));
        k.Wert = static_cast<byte>(WertVonIndex(karten[i]));
    }
}

// The reverse of KartenInHaende. A slot without a valid card is written as 0, so the numbers can
// be read back only when the hands hold 36 different valid cards.
Feld<byte, 0, 35> KartenAusHaenden(const TSpielSituation& s) {
    Feld<byte, 0, 35> karten;
    for (int i = 0; i < 36; ++i) {
        const TKarte& k = s.Hand[i / 9 + 1][i % 9 + 1];
        karten[i] = static_cast<byte>(IstGueltigeKarte(k) ? KartenIndex(k) : 0);
    }
    return karten;
}

void UngemischtesPaket(TSpielSituation& s) {
    Feld<byte, 0, 35> karten;
    for (int i = 0; i < 36; ++i) karten[i] = static_cast<byte>(i);
    KartenInHaende(s, karten);
}

Feld<byte, 0, 35> ZufallsKarten() {
    Feld<byte, 0, 35> karten;
    for (int i = 0; i < 36; ++i) karten[i] = static_cast<byte>(i);
    // From the back, place i takes a card from places 0..i and is then left alone. The range
    // includes i itself, so a card may also stay where it is.
    for (int i = 35; i > 0; --i) {
        const int j = Random(i + 1);
        const byte t = karten[i];
        karten[i] = karten[j];
        karten[j] = t;
    }
    return karten;
}

// Turns a deal by whole hands and exchanges its suits. The ranks stay and a suit moves as a whole,
// so each hand keeps its strength pattern under other suits. An unreadable text returns false and
// leaves both outputs untouched.
bool VerteilungVerwandeln(std::string_view text, Feld<byte, 0, 35>& karten, int drehung, std::string& neu) {
    Feld<byte, 0, 35> alt;
    if (!KartennummernLesen(text, alt)) return false;
    // The second modulo keeps the offset in 0..35 for negative turns: -1 gives -9, then 27. A turn
    // of 1 moves seat 1's hand to seat 2, a turn of 3 moves it to seat 4.
    const int versatz = ((9 * drehung) % 36 + 36) % 36;
    Feld<byte, 0, 35> gedreht;
    for (int i = 0; i < 36; ++i) gedreht[(versatz + i) % 36] = alt[i];
    int farbe[4] = {0, 1, 2, 3};
    // Only entries are exchanged, so the four suits stay distinct and no card can appear twice
    // afterwards.
    for (int i = 0; i < 111; ++i) {
        const int a = Random(4);
        const int b = Random(4);
        const int t = farbe[a];
        farbe[a] = farbe[b];
        farbe[b] = t;
    }
    for (int i = 0; i < 36; ++i)
        gedreht[i] =
            static_cast<byte>(KartenIndex(farbe[FarbeVonIndex(gedreht[i])], WertVonIndex(gedreht[i])));
    karten = gedreht;
    neu = KartennummernText(gedreht);
    return true;
}

// Lays the played tricks out as a deal: trick q fills slot q of the four hands, counted from the
// trick's leader and not from seat 1. If seat 2 leads trick 3, its card goes to place 2 (hand 1)
// and the next seat's card to place 11 (hand 2).
void VerteilungAusStichen(TSpielSituation& s) {
    Feld<byte, 0, 35> karten;
    bool gesehen[36] = {};
    int anzahl = 0;
    for (int q = 1; q <= 9; ++q) {
        const TStich& stich = s.Stiche[q];
        if (stich.Ausspieler < 1 || stich.Ausspieler > 4) continue;
        int sitz = stich.Ausspieler;
        for (int ziel = 1; ziel <= 4; ++ziel, sitz = NaechsterSpieler(sitz)) {
            const TKarte& k = stich.Karten[sitz];
            if (!IstGueltigeKarte(k) || gesehen[KartenIndex(k)]) continue;
            gesehen[KartenIndex(k)] = true;
            karten[(ziel - 1) * 9 + q - 1] = static_cast<byte>(KartenIndex(k));
            ++anzahl;
        }
    }
    // With fewer than 36 different cards some places were never written, so the unsorted pack is
    // dealt instead.
    if (anzahl == 36)
        KartenInHaende(s, karten);
    else
        UngemischtesPaket(s);
}

// Ten places are reused in turn: round 12 lies in place 2 and replaces round 2.
void TKartenverteilungen::RundenTextSetzen(int runde, const std::string& text) {
    std::lock_guard<std::mutex> sperre(sperre_);
    rundenTexte_[((runde % 10) + 10) % 10] = text;
}

std::string TKartenverteilungen::RundenText(int runde) {
    std::lock_guard<std::mutex> sperre(sperre_);
    return rundenTexte_[((runde % 10) + 10) % 10];
}

void TKartenverteilungen::NeuesSpiel() {
    // Without this reset, a request for the round generated last would return at once and keep the
    // old game's deal.
    LetzteErzeugtRunde = 0;
    std::lock_guard<std::mutex> sperre(sperre_);
    for (auto& t : rundenTexte_) t.clear();
}

void TKartenverteilungen::KartenverteilungErzeugen(int runde, int geber, const TSpielSituation& spiel,
                                                   const TRegeln& regeln, const TGebenKontext& kontext) {
    // The table asks for the next round ahead, while the current one is still being played. A
    // second request for the same round must not replace a deal that has already been sent.
    if (LetzteErzeugtRunde == runde && !LetzteErzeugt.empty()) return;
    TGeberUmgebung& umg = *umg_;

    // In the offline tournament every player must get the same cards: the generator goes on from
    // the tournament's seed (set by the deal) instead of the clock, and a game starts from the
    // unsorted pack.
    const bool turnier = kontext.Spielmodus == 0 && !kontext.NetzTisch;
    // 1. Base order: the last generated deal when it still reads as 36 cards.
    Feld<byte, 0, 35> basis;
    // In the tournament's first round the old text is not even read. Clearing it also matters for
    // step 4, which cannot turn an empty text and so keeps the fresh cards.
    if ((turnier && runde == 1) || !KartennummernLesen(LetzteErzeugt, basis)) {
        LetzteErzeugt.clear();
        for (int i = 0; i < 36; ++i) basis[i] = static_cast<byte>(i);
    }
    // 2. A random permutation of it, drawn from the clock.
    if (!turnier) umg.ZufallAusUhr();
    Feld<byte, 0, 35> karten;
    {
        // Draws without putting back: the chosen card leaves the rest and the later ones move up.
        // With the tournament's fixed seed the deal depends on the order of all Random calls, so
        // one added or moved here changes the cards.
        byte rest[36];
        for (int i = 0; i < 36; ++i) rest[i] = basis[i];
        int n = 36;
        for (int i = 0; i < 36; ++i) {
            const int k = Random(n);
            karten[i] = rest[k];
            for (int j = k; j < n - 1; ++j) rest[j] = rest[j + 1];
            --n;
        }
    }
    // 3. Exchanges seeded with the minutes of the year.
    if (!turnier) ZufallsStartwertSetzen(umg.MinutenSeitJahresbeginn());
    // 300 to 599 exchanges in the first round, 111 later. An exchange of a place with itself is
    // allowed and changes nothing.
    const int tausche = runde == 1 ? 300 + Random(300) : 111;
    for (int i = 0; i < tausche; ++i) {
        const int a = Random(36);
        const int b = Random(36);
        const byte t = karten[a];
        karten[a] = karten[b];
        karten[b] = t;
    }
    // 4. Tournament Sidi Barrani: only every third round gets a new deal.
    if (regeln.Modus == SidiBarrani && kontext.SidiArt == 3 && runde % 3 != 0) {
        std::string neu;
        Feld<byte, 0, 35> gedreht;
        // The last generated text is still the previous round's here, so round 4 turns round 3's
        // deal and round 5 turns round 4's.
        if (VerteilungVerwandeln(LetzteErzeugt, gedreht, 1, neu)) karten = gedreht;
    }
    // 5. Fair game: later rounds replay the first six with turned seats and exchanged suits.
    if (kontext.GerechtesSpiel && regeln.Modus == AlveraSchieber && kontext.ZielrundenAktiv) {
        if (runde >= 1 && runde <= 6) {
            FairTexte[runde] = KartennummernText(karten);
            umg.AblaufcodeZeileMerken("linet_" + std::to_string(runde) + "=" + FairTexte[runde]);
        } else if (runde > 6) {
            // Round 7 replays round 2, round 11 replays round 6, and from round 12 on the source
            // is round 1.
            const int quelle = runde <= 11 ? runde - 5 : 1;
            std::string text = FairTexte[quelle];
            // The logged line goes before the one in memory.
            if (auto geloggt = umg.AblaufcodeWert("linet_" + std::to_string(quelle));
                geloggt && !geloggt->empty())
                text = *geloggt;
            std::string neu;
            Feld<byte, 0, 35> gedreht;
            // Round 7 comes five deals after round 2, and 5 mod 4 is 1; round 12 comes eleven
            // after round 1, and 11 mod 4 is 3. When the deal moves on one seat a round, the hands
            // thus keep their place relative to the dealer. If the text is unreadable, the
            // shuffled cards stay.
            if (VerteilungVerwandeln(text, gedreht, runde == 12 ? 3 : 1, neu))
                karten = gedreht;
            else
                umg.FehlerLoggen("Kartenverteilung der Runde " + std::to_string(quelle) + " unlesbar");
        }
    }
    // 6. Dealer, his ninth card and the first player.
    TVerteilung v{};
    v.Karten = karten;
    // A dealer outside 1..4, such as the table's -1, means choose one. After round 1 it is the
    // seat that led the first trick in the given situation, so that must still be the previous
    // round's. Without a valid leader seat 1 deals.
    if (geber >= 1 && geber <= 4)
        v.Geber = geber;
    else if (runde == 1)
        v.Geber = Random(4) + 1;
    else
        v.Geber = spiel.Stiche[1].Ausspieler >= 1 && spiel.Stiche[1].Ausspieler <= 4
                      ? spiel.Stiche[1].Ausspieler
                      : 1;
    // For dealer 3 this is place 26, the last of places 18..26.
    v.Trumpfkarte = karten[(v.Geber - 1) * 9 + 8];
    v.ErsterSpieler = NaechsterSpieler(v.Geber);
    std::string text = VerteilungText(v);

    // 7. Kept, checked against the log of a resumed game, distributed and logged.
    if (regeln.Modus == Differenzler && kontext.DiffTrumpfRegel == 1) {
        // Drawn after the cards, so this draw does not shift the round's own deal.
        ZufallsTrumpf = Random(4);
        umg.SendeZufallsStart(ZufallsTrumpf);
    }
    // Writing the logged deal out again drops any round suffix. If it is unreadable, the new deal
    // stays.
    if (auto geloggt = umg.AblaufcodeWert("VERTEILUNG_R" + std::to_string(runde))) {
        TVerteilung pruef;
        std::string grund;
        if (VerteilungLesen(*geloggt, pruef, &grund))
            text = VerteilungText(pruef);
        else
            umg.FehlerLoggen("Kartenverteilung im Ablaufcode unlesbar: " + grund);
    }
    // From here on the memory, the round's place, the receivers and the log all get the same text;
    // the next round shuffles on from it.
    LetzteErzeugt = text;
    LetzteErzeugtRunde = runde;
    RundenTextSetzen(runde, text);
    umg.SendeVerteilung(text, runde);
    umg.AblaufcodeZeileMerken("VERTEILUNG_R" + std::to_string(runde) + "=" + text);
}

// The caller must hold the mutex. The round texts are therefore read directly, since RundenText
// would lock the same mutex a second time. An unknown source gives an empty text and counts as not
// found.
std::string TKartenverteilungen::QuellText(int quelle, const TRegeln& regeln, bool& gefunden) {
    std::string text;
    switch (quelle) {
        case QuelleLetztes:
        case QuelleSelbst: {
            auto wert =
                umg_->EinstellungLesen("Einstellungen", quelle == QuelleLetztes ? "Letztes" : "Selbst");
            text = wert && !wert->empty() ? *wert : StandardVerteilungText;
            break;
        }
        case QuelleDiesesSpiel:
            text = DiesesSpiel;
            break;
        case QuelleReplay:
            text = ReplayText;
            break;
        case QuelleEmpfangen:
            text = umg_->EmpfangeneVerteilung(regeln.Runde);
            // Nothing received for the round: the text kept under it here is used instead.
            if (text.empty()) text = rundenTexte_[((regeln.Runde % 10) + 10) % 10];
            break;
        case QuelleErzeugt:
            text = rundenTexte_[((regeln.Runde % 10) + 10) % 10];
            break;
        case QuelleNaechsteRunde:
            text = rundenTexte_[(((regeln.Runde + 1) % 10) + 10) % 10];
            break;
        default:
            break;
    }
    gefunden = !text.empty();
    return text;
}

// The hands and the three output values are set only after the text has passed every check, so a
// false result leaves them as they were.
bool TKartenverteilungen::KartenverteilungLesen(TSpielSituation& s, std::int32_t& trumpfkarte,
                                                std::int32_t& geber, int quelle, std::int32_t& ersterSpieler,
                                                const TRegeln& regeln, bool organisator) {
    TGeberUmgebung& umg = *umg_;
    std::string text;
    bool gefunden = false;
    {
        std::lock_guard<std::mutex> sperre(sperre_);
        text = QuellText(quelle, regeln, gefunden);
    }
    // Handled before the general case because a missing received deal also needs a message and
    // ends with TischFertig, while other empty sources are only logged.
    if (quelle == QuelleEmpfangen && !gefunden) {
        if (organisator)
            umg.Meldung(
                "Fehler!\nFehler!\nDer Server hat keine Karten ermittelt.\nÜberprüfe die Installation von "
                "Duzo");
        else
            umg.Meldung("Fehler!\nDer Server hat keine Karten gesendet.\nLeitung überprüfen!");
        umg.TischFertig();
        return false;
    }
    if (!gefunden) {
        umg.FehlerLoggen("Kartenverteilung: Quelle " + std::to_string(quelle) + " ist leer");
        return false;
    }
    // A logged deal replaces the source's text, but the source must have given one first.
    if (auto geloggt = umg.AblaufcodeWert("VERTEILUNG_R" + std::to_string(regeln.Runde))) text = *geloggt;
    TVerteilung v;
    std::string grund;
    if (!VerteilungLesen(text, v, &grund)) {
        umg.FehlerLoggen("Kartenverteilung unlesbar (Quelle " + std::to_string(quelle) + "): " + grund);
        if (quelle == QuelleEmpfangen) umg.TischFertig();
        return false;
    }
    const std::size_t runde = text.find("RUNDE");
    umg.AblaufcodeZeileMerken("VERTEILUNG_R" + std::to_string(regeln.Runde) + "=" +
                              (runde == std::string::npos ? text : text.substr(0, runde)));
    LetzteVerteilung = text;
    KartenInHaende(s, v.Karten);
    trumpfkarte = v.Trumpfkarte;
    geber = v.Geber;
    ersterSpieler = v.ErsterSpieler;
    // The turned trump card lies in the ninth slot of its holder.
    if (TrumpfkarteGewendet(regeln.Modus)) {
        // With the trump card at place 13, seat 2 exchanges slots 5 and 9. A generated deal
        // already has it in the dealer's ninth slot, and the exchange changes nothing.
        for (int i = 0; i < 36; ++i) {
            if (v.Karten[i] != trumpfkarte) continue;
            const int sitz = i / 9 + 1, slot = i % 9 + 1;
            const TKarte t = s.Hand[sitz][slot];
            s.Hand[sitz][slot] = s.Hand[sitz][9];
            s.Hand[sitz][9] = t;
            break;
        }
    }
    return true;
}

// Takes the seat to move as the first player and the seat before it as the dealer, so the text
// describes a deal only before the first card. With seat 3 to move the dealer is 2; an invalid
// seat counts as 1 and makes 4 the dealer.
std::string TKartenverteilungen::VerteilungSpeichern(const TSpielSituation& s, const std::string& schluessel,
                                                     bool schreiben, const TRegeln& regeln) {
    const int amZug = s.AmZug >= 1 && s.AmZug <= 4 ? s.AmZug : 1;
    const int geber = SitzDavor(amZug);
    // The turned card goes first, then the dealer's ninth card; 0 remains when neither is valid.
    int trumpfkarte = 0;
    if (TrumpfkarteGewendet(regeln.Modus) && s.Trumpfkarte.Gespielt && IstGueltigeKarte(s.Trumpfkarte))
        trumpfkarte = KartenIndex(s.Trumpfkarte);
    else if (IstGueltigeKarte(s.Hand[geber][9]))
        trumpfkarte = KartenIndex(s.Hand[geber][9]);
    TVerteilung v{};
    v.Karten = KartenAusHaenden(s);
    v.Trumpfkarte = trumpfkarte;
    v.Geber = geber;
    v.ErsterSpieler = amZug;
    const std::string text = VerteilungText(v);
    // A failed write is tried once more. The text is returned whether or not it was stored.
    if (schreiben && !umg_->EinstellungSchreiben("Einstellungen", schluessel, text))
        umg_->EinstellungSchreiben("Einstellungen", schluessel, text);
    return text;
}

}  // namespace duzo
