/*
 * Decides which table chat lines are shown and keeps the visible text and its log. An entry of the
 * conflict list waits until the named player first writes; Zeigen then turns it into a cleared
 * ChatLesen flag.
 */
#include "duzo/network/tischchat.h"

#include "common/md5.h"
#include "common/onlinerahmen.h"

namespace duzo::network {

void TChatFilter::KonfliktListeSetzen(const std::string& text) {
    KonfliktListe.clear();
    const std::vector<std::string> f = common::RahmenFelder(text);
    for (std::size_t i = 0; i + 1 < f.size() && i < 8; i += 2)
        if (!f[i].empty() && !f[i + 1].empty()) KonfliktListe.emplace_back(f[i], f[i + 1]);
}

bool TChatFilter::Zeigen(const std::string& text, const std::string namen[5], std::string& info) {
    for (int p = 1; p <= 4; ++p) {
        if (namen[p].empty() || text.rfind(namen[p] + ":", 0) != 0) continue;
        if (!ChatLesen[p]) return false;
        for (auto it = KonfliktListe.begin(); it != KonfliktListe.end(); ++it) {
            if (it->first != namen[p] || it->second != "0") continue;
            ChatLesen[p] = false;
            // Using the entry up makes the notice come once, and this entry cannot overrule a
            // ChatLesen switched on again later. The erase invalidates the iterator, so the loop
            // must be left here.
            KonfliktListe.erase(it);
            info = "Konfliktschutz: Chatmeldungen von " + namen[p] + " werden NICHT angezeigt.";
            return false;
        }
    }
    return true;
}

void ChatAusgabeAnfuegen(std::string& ausgabe, const std::string& zeile) {
    if (!ausgabe.empty()) ausgabe += "\n";
    ausgabe += zeile;
    if (ausgabe.size() <= kChatHoechstZeichen) return;
    // One character above the bound is kept, so a line break just before the last 20000 lets all
    // of them stay.
    ausgabe.erase(0, ausgabe.size() - (kChatHoechstZeichen + 1));
    const std::size_t lf = ausgabe.find('\n');
    ausgabe.erase(0, lf == std::string::npos ? ausgabe.size() : lf + 1);
}

std::string ChatLogText(const std::string& ausgabe) {
    std::string log;
    std::size_t von = 0;
    while (von <= ausgabe.size()) {
        const std::size_t lf = ausgabe.find('\n', von);
        log += ausgabe.substr(von, lf == std::string::npos ? std::string::npos : lf - von) + "\r\n";
        if (lf == std::string::npos) break;
        von = lf + 1;
    }
    // The MD5 covers the output with its plain \n, not the \r\n lines of the log.
    return log + "X=" + common::MD5VonText(ausgabe) + "\r\n";
}

}  // namespace duzo::network
