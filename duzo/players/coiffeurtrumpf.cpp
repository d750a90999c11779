/*
 * Chooses what a computer seat announces in Coiffeurjass, or that it pushes, and keeps the ratings
 * behind that choice. CoiffeurTrumpfWahl rates the hand by play-outs under the modes that can
 * still be entered, notes the best result per row and one overall favourite, and then runs five
 * stages in which the first firm choice stands. The ratings pass through TCoiffeurBewertungen,
 * which relies on the state of the shared random generator: it is read before the play-outs and
 * again right after them. On request a rating also goes as a fixed-size record to the file of its
 * mode and row.
 */
#include "duzo/players/coiffeurtrumpf.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <system_error>
#include <type_traits>

#include "duzo/engine/zufall.h"

namespace duzo::players {

namespace {

constexpr int kJoker = 10;

// Modus 9 marks a row without a rated mode; the rating loop skips the modes 8 to 11, so 9 cannot
// be a real one. Punkte starts at -1 so that even a rating of 0 points takes the row.
struct TZeilenBest {
    std::int32_t Punkte = -1, Min = 0, MinSti = 0, Sti = 0;
    byte Modus = 9;
    TPunkteVerteilung Verteilung{};
};

std::string Z(std::int64_t n) {
    return std::to_string(n);
}

// 257 points stand for a match, whose bonus of 100 is added once and not multiplied: in row 5 a
// match gives 5 * 157 + 100 = 885, while 100 points give 500.
std::int32_t ZeilenWert(std::int32_t punkte, int zeile) {
    return punkte == 257 ? zeile * 157 + 100 : punkte * zeile;
}

// The reach of a team: open rows counting a match (Max), or nothing (Ist).
std::int32_t Stand(const TCoiffeurTabelle& t, int team, bool offenAlsMatch) {
    std::int32_t n = 0;
    for (int z = 1; z <= 10; ++z) {
        const std::int32_t p = t[team][z];
        // A negative entry is an open row. Open row 3 adds 3 * 157 + 100 = 571 when it counts as a
        // match, otherwise 0.
        if (p < 0)
            n += offenAlsMatch ? z * 157 + 100 : 0;
        else
            n += ZeilenWert(p, z);
    }
    return n;
}

// The per-mille share of a histogram whose points times the factor beat the lead of the others.
std::int32_t SiegAnteil(const TPunkteVerteilung& v, int faktor, std::int32_t rueckstand) {
    std::int64_t alle = 0, drueber = 0;
    for (std::size_t p = 0; p < v.size(); ++p) {
        alle += v[p];
        // Slot 158 holds the matches and is valued with the bonus, 1670 at factor 10. The
        // comparison is strict because drawing level is not enough: at factor 10 and a lead of
        // 1000, hands of 100 points do not count and those of 101 do.
        const std::int32_t wert = p == 158 ? faktor * 157 + 100 : static_cast<std::int32_t>(p) * faktor;
        if (wert > rueckstand) drueber += v[p];
    }
    // An empty histogram gives 0 instead of dividing by zero.
    return alle > 0 ? static_cast<std::int32_t>(std::llround(1000.0 * static_cast<double>(drueber) / alle))
                    : 0;
}

}  // namespace

TBytes CostatSatz(byte modus, std::int32_t zeile, const TPunkteVerteilung& verteilung,
                  std::int32_t stichePromille, std::int32_t matchPromille) {
    // Zero-filled first, so the bytes 5 to 7 behind the one-byte mode stay 0. The head takes 24
    // bytes and the 159 counts take 636, together 660.
    TBytes satz(kCostatSatzGroesse, 0);
    Int32Schreiben(&satz[0], 1);
    satz[4] = modus;
    Int32Schreiben(&satz[8], zeile);
    Int32Schreiben(&satz[12], matchPromille);
    Int32Schreiben(&satz[16], stichePromille);
    // The total is known only after the loop, though it is stored in front of the histogram at
    // offset 20.
    std::int32_t summe = 0;
    for (std::size_t i = 0; i < verteilung.size(); ++i) {
        summe += verteilung[i];
        Int32Schreiben(&satz[24 + 4 * i], verteilung[i]);
    }
    Int32Schreiben(&satz[20], summe);
    return satz;
}

std::filesystem::path CostatDatei(const std::filesystem::path& ordner, byte modus, std::int32_t zeile) {
    // Mode 3 in row 4 gives schieber/costat3_4.dat. Z widens the byte to an integer, so digits and
    // not a raw character enter the name.
    return ordner / "schieber" / ("costat" + Z(modus) + "_" + Z(zeile) + ".dat");
}

bool PugenSpeichern(const std::filesystem::path& ordner, byte modus, std::int32_t zeile,
                    const TPunkteVerteilung& verteilung, std::int32_t stichePromille,
                    std::int32_t matchPromille, const TFehlerMelder& melder) {
    const std::filesystem::path datei = CostatDatei(ordner, modus, zeile);
    // The error_code overloads report file system errors through this variable instead of
    // throwing. A failed create_directories is not examined here; the result of the write decides.
    std::error_code fehler;
    std::filesystem::create_directories(datei.parent_path(), fehler);
    std::size_t saetze = 0;
    if (std::filesystem::exists(datei, fehler)) {
        const auto groesse = std::filesystem::file_size(datei, fehler);
        // The integer division drops an incomplete tail: 1400 bytes count as 2 whole records, and
        // the new one becomes the third.
        if (!fehler) saetze = static_cast<std::size_t>(groesse / kCostatSatzGroesse);
    }
    // A torn last record is overwritten by the new one.
    if (SatzSchreiben(datei, saetze, CostatSatz(modus, zeile, verteilung, stichePromille, matchPromille))) {
        // The length is set to whole records, 1980 bytes for three, so the division above counts
        // exactly one more at the next call.
        std::filesystem::resize_file(datei, (saetze + 1) * kCostatSatzGroesse, fehler);
        return true;
    }
    if (melder) melder("PugenSpeichern");
    return false;
}

// Compared byte by byte: equal bytes are equal values (a copy that differs only in padding is
// merely rated again).
static_assert(std::is_trivially_copyable_v<TRegeln> && std::is_trivially_copyable_v<TSpielSituation>);

// Searches the kept entries one after the other, the cheap keys before the two byte comparisons.
// On a miss the outputs and the generator stay untouched, so the caller can start its play-outs
// from the same state.
bool TCoiffeurBewertungen::Holen(const TSpielSituation& situation, const TRegeln& regeln, byte modus,
                                 int sitz, std::int32_t spiele, TPuGenErgebnis& ergebnis,
                                 TPunkteVerteilung& verteilung) const {
    const std::int32_t samen = ZufallsStartwert();
    for (const TEintrag& e : eintraege_) {
        if (e.Modus != modus || e.Sitz != sitz || e.Spiele != spiele || e.SamenVorher != samen ||
            std::memcmp(&e.Regeln, &regeln, sizeof regeln) != 0 ||
            std::memcmp(&e.Situation, &situation, sizeof situation) != 0)
            continue;
        ergebnis = e.Ergebnis;
        verteilung = e.Verteilung;
        // Moving the generator on is also what lets the next mode be found: its entry was stored
        // with the state that this mode's play-outs had left behind.
        ZufallsStartwertSetzen(e.SamenNachher);
        return true;
    }
    return false;
}

void TCoiffeurBewertungen::Merken(const TSpielSituation& situation, const TRegeln& regeln, byte modus,
                                  int sitz, std::int32_t spiele, std::int32_t samenVorher,
                                  const TPuGenErgebnis& ergebnis, const TPunkteVerteilung& verteilung) {
    // A negative match rate marks a failed rating. Without an entry the next request plays the
    // mode out again.
    if (ergebnis.MatchPromille < 0) return;
    TEintrag& e = eintraege_.emplace_back();
    // Byte for byte, padding included: a copy by members may leave other bytes in the padding, and
    // the same record would never be found again.
    std::memcpy(&e.Situation, &situation, sizeof situation);
    std::memcpy(&e.Regeln, &regeln, sizeof regeln);
    e.Modus = modus;
    e.Sitz = sitz;
    e.Spiele = spiele;
    e.SamenVorher = samenVorher;
    // The end state is read here and not passed in, so the call must follow the play-outs
    // directly; a random number drawn in between would be stored as part of them.
    e.SamenNachher = ZufallsStartwert();
    e.Ergebnis = ergebnis;
    e.Verteilung = verteilung;
}

// Rates first and decides afterwards. The answer starts as a push, and each stage may replace it;
// `fertig` closes the remaining stages. `s` is the favourite mode, `r` its row, and `best` holds
// the strongest mode of each row from 1 to 9.
TCoiffeurTrumpfAntwort CoiffeurTrumpfWahl(const TSpielSituation& situation, const TRegeln& regeln, int sitz,
                                          const TCoiffeurTrumpfLage& lage) {
    TCoiffeurTrumpfAntwort a;
    std::string& d = a.Denk;
    try {
        const TCoiffeurTabelle& t = lage.Tabelle;
        const int team = TeamVonSpieler(sitz), gegner = 3 - team;
        const int schritt = lage.Schritt;
        const bool jokerOffen = t[team][kJoker] < 0;
        int wirOffen = 0;
        bool gegnerOffen = false;
        for (int z = 1; z <= 10; ++z) {
            wirOffen += t[team][z] < 0;
            gegnerOffen = gegnerOffen || t[gegner][z] < 0;
        }
        // Step 2 is treated like step 3, and step 4 like step 5, once the other team has no open
        // row left.
        const bool pImFass = schritt == 3 || (schritt == 2 && !gegnerOffen);
        const bool wImFass = schritt == 5 || (schritt == 4 && !gegnerOffen);
        // What we must still gain to stay ahead even if the others make a match in all their open
        // rows. If they stand at 2000 with only row 3 open, they can reach 2571; with our 2400 the
        // gap is 171. A negative gap means we are already beyond their reach.
        const std::int32_t rueckstand = Stand(t, gegner, true) - Stand(t, team, false);
        d += "R=" + Z(lage.Runde) + " N=" + lage.Name + " W=" + Z(sitz) + "\n";
        d += "P=" + Z(schritt - 1) + "\n";
        for (int tm = 1; tm <= 2; ++tm) {
            d += "SP" + Z(tm) + "=";
            for (int z = 1; z <= 10; ++z) d += (z > 1 ? " " : "") + Z(t[tm][z]);
            d += "\n";
        }
        // With no open row there is nothing to announce, so the push from the initial answer goes
        // back with just the head lines of the reasoning.
        if (wirOffen == 0) return a;

        TZeilenBest best[11];
        byte s = 9;
        int r = 0;
        std::int32_t maxPu = 0, hMatch = 0, besterWert = -1;
        TCoiffeurModi modiVon[FarbenAnzahl];
        for (int w = 0; w <= 15; ++w) {
            if (w >= 8 && w <= 11) continue;
            const int zeile = lage.Vielfach[static_cast<std::size_t>(w)];
            // With the Joker row open, a mode whose own row is filled is rated as well, since it
            // can still be entered in row 10. Once the Joker is used, only modes with an open row
            // of their own remain.
            if (zeile < 1 || zeile > 9 || (!jokerOffen && t[team][zeile] >= 0)) continue;
            TPunkteVerteilung v{};
            TPuGenErgebnis e;
            const byte modus = static_cast<byte>(w);
            if (!lage.Bewertungen ||
                !lage.Bewertungen->Holen(situation, regeln, modus, sitz, lage.Spiele, e, v)) {
                // The state must be taken before RPuGen draws from the generator, because Holen
                // later looks the rating up by it.
                const std::int32_t samen = ZufallsStartwert();
                e = RPuGen(situation, regeln, modus, sitz, v, lage.Spiele, lage.Melder);
                if (lage.Bewertungen)
                    lage.Bewertungen->Merken(situation, regeln, modus, sitz, lage.Spiele, samen, e, v);
            }
            if (w == DreiMalDrei)
                for (int i = 0; i < 3; ++i) modiVon[w].DreiMalDrei[i] = kDreiMalDreiModi[e.Dreier[i]];
            if (w == Riesenslalom) {
                modiVon[w].RiesenStart = e.RiesenStart;
                modiVon[w].RiesenWechsel = e.RiesenWechsel;
            }
            // Ratings taken from the kept ones are written too, not just freshly played ones.
            if (lage.StatistikSchreiben && !lage.DatenOrdner.empty())
                PugenSpeichern(lage.DatenOrdner, static_cast<byte>(w), zeile, v, e.StichePromille,
                               e.MatchPromille, lage.Melder);
            TZeilenBest& b = best[zeile];
            // Several modes may share a row; the one with the most points keeps it, and on a tie
            // the lower mode number stays.
            if (e.Punkte > b.Punkte) {
                b.Punkte = e.Punkte;
                b.Modus = static_cast<byte>(w);
                b.Min = e.MinPunkte;
                b.MinSti = e.MinStiche;
                b.Sti = e.StichePromille;
                b.Verteilung = v;
            }
            // The favourite goes by the mean of the expected and the minimum points, so a safe
            // hand can beat a stronger but riskier one: 130 and 95 give 112.5, rounded to 113. On
            // a tie the later mode wins, unlike in the rows above.
            const auto wert = static_cast<std::int32_t>(std::lround((e.Punkte + e.MinPunkte) / 2.0));
            if (wert >= besterWert) {
                besterWert = wert;
                s = static_cast<byte>(w);
                r = zeile;
                maxPu = e.Punkte;
                hMatch = e.MatchPromille;
            }
            d += std::string("f=") + CoiffeurModusName(w) + " pu=" + Z(e.Punkte) +
                 " minpu=" + Z(e.MinPunkte) + " minsti=" + Z(e.MinStiche) + " stich=" + Z(e.StichePromille);
            if (w == Riesenslalom)
                d += " GA=" + Z(e.RiesenWechsel) + " GT=" + CoiffeurModusName(e.RiesenStart);
            if (w == DreiMalDrei)
                for (int i = 0; i < 3; ++i)
                    d += " D" + Z(i + 1) + "=" + CoiffeurModusName(kDreiMalDreiModi[e.Dreier[i]]);
            d += "\n";
        }
        d += "\n";
        const auto offen = [&](int zeile) { return zeile >= 1 && zeile <= 10 && t[team][zeile] < 0; };
        bool fertig = false;
        const auto waehle = [&](byte m, int f, const std::string& grund) {
            a.Trumpf = m;
            a.Faktor = f;
            d += grund + "\n";
            fertig = true;
        };
        const auto minOf = [&](int x) { return best[x].Min; };

        if (s == 9) {
            // Nothing could be rated: the seat pushes.
        } else {
            // 1. Our reach beats theirs.
            if (rueckstand >= 0) {
                if (offen(r) && minOf(r) >= 40 && minOf(r) * r > rueckstand)
                    waehle(s, r, "hviel=" + Z(r) + " hmindpu=" + Z(minOf(r)) + ">=40 wb=" + Z(rueckstand));
                else if (pImFass) {
                    if (offen(r) && minOf(r) * r > rueckstand)
                        waehle(s, r, "hviel=" + Z(r) + " hmindpu=" + Z(minOf(r)) + " wb=" + Z(rueckstand));
                    else if (!offen(r) && jokerOffen) {
                        int x = 0;
                        // The search starts from the lowest integer so that a row which misses the
                        // gap is still found; a minimum of 257, a match, is played even then. With
                        // a gap of 900, a minimum of 95 leaves 950 - 900 = 50 and is taken.
                        std::int32_t bestX = INT32_MIN;
                        for (int z = 1; z <= 9; ++z)
                            if (best[z].Modus != 9 && minOf(z) * 10 - rueckstand > bestX) {
                                bestX = minOf(z) * 10 - rueckstand;
                                x = z;
                            }
                        if (x > 0 && (bestX > 0 || minOf(x) == 257))
                            waehle(best[x].Modus, 10, "Match, also 10fach");
                    }
                }
            }
            // 2. The last row against a finished other team.
            if (!fertig && pImFass && !gegnerOffen && wirOffen == 1 && rueckstand >= 0) {
                // The one open row is the Joker, so every rated mode is measured at factor 10. The
                // share of winning play-outs must exceed 666 per mille, about two in three.
                if (jokerOffen) {
                    d += "Joker offen ";
                    int x = 0;
                    std::int32_t anteil = -1;
                    for (int z = 1; z <= 9; ++z) {
                        if (z == 6 || best[z].Modus == 9) continue;
                        const std::int32_t n = SiegAnteil(best[z].Verteilung, 10, rueckstand);
                        d += std::string(CoiffeurModusName(best[z].Modus)) + " " + Z(n) + "\n";
                        // Equal shares are settled by the higher minimum. The start at -1 lets a
                        // row with a share of 0 become the first candidate.
                        if (n > anteil || (n == anteil && x > 0 && minOf(z) > minOf(x))) {
                            anteil = n;
                            x = z;
                        }
                    }
                    if (x > 0 && anteil > 666) waehle(best[x].Modus, 10, "siegwcheck maxsieg=" + Z(anteil));
                } else {
                    d += "Nicht Joker offen ";
                    // With the Joker used and one row open, only modes of that row were rated, so
                    // `r` is that row.
                    const std::int32_t n = SiegAnteil(best[r].Verteilung, r, rueckstand);
                    if (n > 666) waehle(s, r, "xsieg=" + Z(n));
                }
            }
            // 3. A strong hand.
            if (!fertig && !(schritt == 1 && s == TMisere) && maxPu >= 120 &&
                (schritt != 1 || minOf(r) >= 100) && (pImFass || wImFass || minOf(r) >= 100)) {
                bool gesetzt = false;
                // Set directly and not through `waehle`, because the Joker rules below may still
                // overwrite the choice.
                if (offen(r)) {
                    a.Trumpf = s;
                    a.Faktor = r;
                    gesetzt = true;
                }
                if (jokerOffen) {
                    // The favourite's own row is filled. With at most three rows open, another
                    // mode may take the Joker if it averages 7 tricks and has the highest sum of
                    // expected and minimum points.
                    if (!gesetzt && wirOffen <= 3) {
                        int x = 0;
                        std::int32_t summe = -1;
                        for (int z = 1; z <= 9; ++z)
                            if (best[z].Modus != 9 && best[z].Sti >= 7000 &&
                                best[z].Punkte + minOf(z) > summe) {
                                summe = best[z].Punkte + minOf(z);
                                x = z;
                            }
                        // 125 expected and 90 minimum points make 215: enough with two open rows
                        // (200), not with three (220).
                        const std::int32_t schwelle = pImFass || wImFass ? 180 : wirOffen == 3 ? 220 : 200;
                        if (x > 0 && summe >= schwelle) {
                            a.Trumpf = best[x].Modus;
                            a.Faktor = 10;
                            gesetzt = true;
                            d += "Bester Trumpf nur als Joker möglich wiro=" + Z(wirOffen) +
                                 " bpu=" + Z(summe) + " min=" + Z(minOf(x)) + " pu=" + Z(best[x].Punkte) +
                                 "\n";
                        }
                    }
                    bool jokerSetzen = false;
                    // From row 8 on the Joker gains little over the own row, a match being worth
                    // 1356 in row 8 and 1670 in row 10. Hence only a match in every play-out moves
                    // the hand there.
                    if (r >= 8) {
                        if (gesetzt && hMatch == 1000) {
                            jokerSetzen = true;
                            d += "Wir könnten normal füllen hmatch=1000 => Joker!\n";
                        }
                    } else if (s != TMisere) {
                        // The more rows are open, the surer the match must be: with 9 open, 960
                        // per mille is enough, with 10 it is not. From 6 open rows down, 500 will
                        // do if 140 points are expected.
                        jokerSetzen = (wirOffen == 10 && hMatch == 1000) ||
                                      (wirOffen >= 8 && wirOffen <= 9 && hMatch > 950) ||
                                      (wirOffen == 7 && hMatch > 900) ||
                                      (wirOffen <= 6 && maxPu >= 140 && hMatch >= 500);
                        if (jokerSetzen)
                            d += "Joker setzen, weil wiroffen=" + Z(wirOffen) + " maxpu=" + Z(maxPu) +
                                 " hmatch=" + Z(hMatch) + "\n";
                    }
                    if (jokerSetzen) {
                        a.Trumpf = s;
                        a.Faktor = 10;
                        gesetzt = true;
                        d += "Joker setzen.\n";
                    }
                }
                // If neither the own row nor the Joker was set, the next stages still get their
                // turn.
                fertig = gesetzt;
            }
            // 4. Very good trumps and the last open row.
            if (!fertig) {
                // Sti counts tricks times 1000, so 8000 means 8 tricks on average. The Joker asks
                // for more than an own row, and the last two cases apply to a single open row
                // only. The first case that fits decides.
                if (offen(r) && r >= 7 && best[r].MinSti >= 7 && best[r].Sti >= 8000)
                    waehle(s, r,
                           "Sehr guter Trumpf 7/8000 mas=" + Z(best[r].MinSti) + " a=" + Z(best[r].Sti));
                else if (!offen(r) && jokerOffen && (r >= 7 || r == 4 || r == 5) && best[r].MinSti >= 8 &&
                         best[r].Sti >= 8500)
                    waehle(s, 10,
                           "Sehr guter Trumpf 8/8500 mas=" + Z(best[r].MinSti) + " a=" + Z(best[r].Sti));
                else if (wirOffen == 1 && maxPu > 120 && offen(r) && best[r].Sti > 6500 && s != TMisere)
                    waehle(s, r,
                           "Nur noch 1 Trumpf offen. maxpu=" + Z(maxPu) + ">=120 anzsti=" + Z(best[r].Sti) +
                               ">6500");
                else if (wirOffen == 1 && !gegnerOffen && offen(r) && best[r].Sti > 6000 && s != TMisere &&
                         s != DreiMalDrei)
                    waehle(
                        s, r,
                        "Nur noch 1 Trumpf offen. Gegner nichts offen. anzsti =" + Z(best[r].Sti) + ">6000");
            }
            // 5. Forced.
            if (!fertig && (pImFass || wImFass)) {
                d += "PImFass=" + Z(pImFass) + " WImFass=" + Z(wImFass) + " ";
                int v = 0;
                std::int32_t delta = INT32_MIN;
                for (int z = 1; z <= 9; ++z) {
                    if (!offen(z) || best[z].Modus == 9) continue;
                    // The par rises from 75 points in row 1 to 100 in row 6 and is 120 above. Row
                    // 4 with 70 minimum and 100 expected points gives 4 * (85 - 90) = -20, row 8
                    // with 90 and 130 gives 8 * (110 - 120) = -80; row 4 is the smaller loss.
                    const std::int32_t par = z <= 6 ? 5 * z + 70 : 120;
                    const std::int32_t dz = z * ((minOf(z) + best[z].Punkte) / 2 - par);
                    if (dz > delta) {
                        delta = dz;
                        v = z;
                    }
                }
                byte m = v > 0 ? best[v].Modus : static_cast<byte>(9);
                int rv = v;
                if (v > 0) d += "bdelta=" + Z(delta) + " tr=" + CoiffeurModusName(m) + " vf=" + Z(rv) + "\n";
                // Modes are rated only while their own row or the Joker row is open. With a
                // favourite but no rated open row from 1 to 9, the Joker row is what is left.
                if (v == 0 && wImFass && s != 9) {
                    waehle(s, 10, "Wir sind im Fass, nur Joker ist offen.");
                } else if (wImFass && v > 0) {
                    // If even the best row falls below par, an open row 6 with TMisere takes over,
                    // provided it averages at most one trick and either promises more than 70
                    // points or the chosen row at most 20.
                    if (delta < 0 && m != TMisere && offen(6) && best[6].Modus == TMisere &&
                        best[6].Sti <= 1000 && (best[6].Punkte > 70 || best[rv].Punkte <= 20)) {
                        m = TMisere;
                        rv = 6;
                        d += "Misère Check a=" + Z(best[6].Sti) + " h=" + Z(best[6].Punkte) + "\n";
                    }
                    // No quality threshold applies here: in this position the seat has to
                    // announce.
                    waehle(m, rv, "Wir sind im Fass... wir müssen...");
                } else if (v == 0) {
                    // Below the threshold nothing is set and the seat pushes.
                    if (maxPu >= (gegnerOffen ? 120 : 100)) waehle(s, 10, "PImFass maxpu=" + Z(maxPu));
                } else {
                    bool ok = false;
                    if (gegnerOffen && wirOffen == 1) {
                        // While the others have open rows, both the expected and the minimum
                        // points must reach their marks; the marks rise for rows from 7 on.
                        ok = best[rv].Punkte >= 100 && minOf(rv) >= 80;
                    } else if (gegnerOffen) {
                        if (rv >= 7) {
                            ok = best[rv].Punkte >= 120 && minOf(rv) >= 90;
                            d += "120/90 max=" + Z(best[rv].Punkte) + " hviel=" + Z(rv) +
                                 " min=" + Z(minOf(rv)) + "\n";
                        } else {
                            ok = best[rv].Punkte >= 100 && minOf(rv) >= 80;
                            d += "100/80 max=" + Z(best[rv].Punkte) + " hviel=" + Z(rv) +
                                 " min=" + Z(minOf(rv)) + "\n";
                        }
                    } else if (wirOffen != 1) {
                        // With the other team finished and several own rows open, one of the two
                        // marks is enough.
                        ok = best[rv].Punkte >= 100 || minOf(rv) >= 80;
                    } else {
                        ok = false;
                        // For the last row against a finished team, the only hand accepted here is
                        // Tutti with an unplayed Bauer.
                        if (s == Tutti) {
                            for (const TKarte& k : situation.Hand[sitz])
                                if (!k.Gespielt && k.Wert == Bauer && IstFarbe(k.Farbe)) ok = true;
                            if (ok) d += "Tutti, Bauer\n";
                        }
                    }
                    if (ok) {
                        a.Trumpf = m;
                        a.Faktor = rv;
                        fertig = true;
                    }
                }
                if (!fertig && wImFass && wirOffen == 1) {
                    if (jokerOffen)
                        waehle(s, 10, "Joker - WirImFass - Wiroffen=1");
                    else
                        waehle(s, r, "hviel=" + Z(r) + " - WirImFass - Wiroffen=1");
                }
            }
        }
        // A push has no entry in `modiVon`, so the answer keeps its default Modi.
        if (a.Trumpf != geschoben && a.Trumpf < FarbenAnzahl) a.Modi = modiVon[a.Trumpf];
        d += std::string("t=") + (a.Trumpf == geschoben ? "geschoben" : CoiffeurModusName(a.Trumpf)) +
             " v=" + Z(a.Faktor) + "\n\n";
    } catch (const std::exception&) {
        // After an exception the answer is returned as far as it was built, which is a push if no
        // choice had been made yet.
        if (lage.Melder) lage.Melder("wasTrumpfCoiffeur2");
    }
    return a;
}

}  // namespace duzo::players
