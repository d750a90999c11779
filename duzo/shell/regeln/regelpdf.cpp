// Prints a rules document written in HTML to a PDF of A4 pages: the build makes the program's
// Sidi Barrani and Coiffeur rules with it.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "regelpdf <dokument.html> <ziel.pdf>\n");
        return 2;
    }
    QFile quelle(QString::fromLocal8Bit(argv[1]));
    if (!quelle.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "regelpdf: %s nicht lesbar\n", argv[1]);
        return 1;
    }
    QTextDocument dokument;
    dokument.setHtml(QString::fromUtf8(quelle.readAll()));
    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    pdf.setTitle(dokument.metaInformation(QTextDocument::DocumentTitle));
    pdf.setCreator("Duzo");
    dokument.print(&pdf);
    return 0;
}
