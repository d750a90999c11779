/*
 * Builds the caption of the table window by appending pieces of text to one string. A snapshot of
 * table and options is taken first, and the caption is made from that snapshot alone. Outside a
 * running round it names the product and the game kind; during one it names the kind, the variant
 * rules and the round. Marks for tournament, match form and competition are then put around either
 * form, so the order of the steps is the order of the words.
 */
#include "duzo/table/fenstertitel.h"

#include "duzo/engine/tisch.h"

namespace duzo::table {

// Numbers outside 0..20 give an empty string instead of an index beyond that range of SpielName.
const char* SpielartName(int modus) {
    return modus >= 0 && modus <= 20 ? SpielName[modus] : "";
}

TTitelDaten TitelDatenVonTisch(const TTisch& tisch, const TSpielOptionen& optionen,
                               const std::string& produkt, const std::string& version, bool netzSpiel) {
    TTitelDaten d;
    d.Produktname = produkt;
    d.ProgrammVersion = version;
    d.Modus = tisch.Modus;
    d.Runde = tisch.Runde;
    d.TischStatus = tisch.TischStatus;
    d.BestOf = tisch.Schieber().BestOf;
    d.BestOfStand1 = tisch.Schieber().BestOfSiege[1];
    d.BestOfStand2 = tisch.Schieber().BestOfSiege[2];
    d.NetzSpiel = netzSpiel;
    d.Optionen = optionen;
    return d;
}

namespace {

bool IstSchieber(spielart m) {
    return m == TurnierSchieber || m == AlveraSchieber;
}

// CoiffeurForm counts only for the two Schieber kinds: 1 or 2 replaces the kind's name, any other
// value falls through to SpielartName.
std::string ArtTeil(const TTitelDaten& d) {
    const auto& o = d.Optionen;
    if (IstSchieber(d.Modus) && o.CoiffeurForm == 1) return "Coiffeur-Schieber";
    if (IstSchieber(d.Modus) && o.CoiffeurForm == 2) {
        std::string t = d.TurnierCoiffeur ? "Turniercoiffeur" : "Coiffeurjass";
        if (!d.NetzSpiel) t += std::string(" BETA Version ") + "0.9C" + " ";
        return t;
    }
    return SpielartName(d.Modus);
}

// Returns an empty string when there is nothing to show, so both callers append it unchecked.
std::string HilfstitelTeil(const TTitelDaten& d) {
    if (IstSchieber(d.Modus) && !d.Optionen.Hilfstitel.empty()) return " ( " + d.Optionen.Hilfstitel + " )";
    return "";
}

}  // namespace

std::string FensterTitel(const TTitelDaten& d) {
    // Returns before the prefixes at the end, so not even "(B) " appears during the start.
    if (d.Modus == ModusBeiStart) return "";
    const auto& o = d.Optionen;
    std::string t;
    // A finished game lands here even with Runde above 0. It then shows no variant rules or round
    // number, but still gets the match suffix further down.
    if (d.TischStatus == Spiel_beendet || d.Runde <= 0) {
        t = d.Produktname + " - " + ArtTeil(d) + HilfstitelTeil(d);
        if (d.Modus == KeinSpiel) t += "Version " + d.ProgrammVersion;
    } else {
        // MatchArt 0 is named in front of the game kind; 1 to 3 follow as a suffix after the
        // round.
        if (o.MatchArt == 0) {
            t += o.Qualifikation ? "Qualifikationsturnier " : "Turnier ";
            if (!o.OfflineTurnierSpieler.empty()) t += " \"" + o.OfflineTurnierName + "\" ";
        }
        if (d.Modus == Handjass) t += std::to_string(o.HandjassZiel) + "er ";
        t += ArtTeil(d);
        // A series shows only without a Coiffeur form and with more than one game: BestOf 3 at 1
        // to 0 gives " ( Best of 3 Stand: 1:0 )".
        if (IstSchieber(d.Modus) && o.CoiffeurForm == 0 && d.BestOf > 1)
            t += " ( Best of " + std::to_string(d.BestOf) + " Stand: " + std::to_string(d.BestOfStand1) +
                 ":" + std::to_string(d.BestOfStand2) + " )";
        // Options are read only under their own game kind, so a value left set for another kind
        // does not reach the caption. Option values without a branch add no text.
        switch (d.Modus) {
            case MisereMolotow:
                if (o.MisereMolotowTeam) t += " (2 gegen 2) ";
                if (!o.MoloWeisen) t += " - Variante ohne Handweis ";
                break;
            case Differenzler:
                if (o.OffenerDifferenzler) t += " (offene Ansage) ";
                if (o.DiffModus == 1) t += " Trumpf: Zufall ";
                if (o.DiffModus == 2) t += " Trumpf: Ausspieler/in ";
                if (o.DiffModus == 3) t += "Trumpf: Kartengeber/in ";
                if (o.Bonusregel) t += " - mit Bonusregel ";
                break;
            case Guggitaler:
                if (o.GuggiAusspielRegel) t += " (mit Ausspielregel)";
                break;
            case Sticheansagen:
                // The outer test avoids empty brackets when neither rule is on; with both on the
                // text is " (0 Punkte Regel, Trumpfmachregel)".
                if (o.Sticheln0Regel || o.StichelnXRegel) {
                    t += " (";
                    if (o.Sticheln0Regel) t += "0 Punkte Regel";
                    if (o.Sticheln0Regel && o.StichelnXRegel) t += ", ";
                    if (o.StichelnXRegel) t += "Trumpfmachregel";
                    t += ")";
                }
                break;
            case SidiBarrani:
                if (o.SidiArt == 2) t += " Pro";
                if (o.SidiArt == 3) t += " Turnier";
                if (o.UeberbietSchlussregel) t += " (Überbiet Schlussregel)";
                if (o.BonusSchlussregel) t += " (Bonus Schlussregel)";
                break;
            case Handjass:
                t += o.HandjassImmer ? " (Spiel aussetzen nicht erlaubt) " : " (Spiel aussetzen erlaubt) ";
                if (o.HandjassMussStich) t += " (Punkten nur mit Stich)";
                break;
            default:
                break;
        }
        t += HilfstitelTeil(d);
        t += " - Runde " + std::to_string(d.Runde);
    }
    if (o.TurnierSpielNummer > 0) t = "Turnier " + t;
    // The online tournament mark takes the place of the MatchArt suffix, so the two do not appear
    // together.
    if (d.Runde > 0) {
        if (o.TurnierServerModus)
            t += " - Onlineturnier";
        else if (d.Modus != KeinSpiel) {
            if (o.MatchArt == 1) t += ", Match";
            if (o.MatchArt == 2) t += ", Training";
            if (o.MatchArt == 3) t += ", Netz";
        }
    }
    if (o.WettbewerbAktiv) t += " - Wettbewerb Runde " + std::to_string(o.WettbewerbRunde) + " von 3";
    // Added last so that it stands before everything else, including the "Turnier " prefix: "(B)
    // Turnier ...".
    if (o.BModeAktiv) t = "(B) " + t;
    return t;
}

}  // namespace duzo::table
