// What every entry window of the farm records shares: the heading label above the frame and
// the row labels, each name given once.
#include <QLabel>
#include <QSet>
#include <functional>

#include "betriebstest.h"
#include "farm/V_Abschreibungen_Buchen.h"
#include "farm/V_EinVerkauf_Buchen.h"
#include "farm/V_Lagerartikel.h"
#include "farm/V_Lagerbuchungen.h"
#include "farm/V_Termine_Buchen.h"
#include "farm/V_Transportdokumentation_Buchen.h"
#include "farm/V_WartungReperatur_Buchen.h"

namespace {

class Eingabefenster : public Betriebstest {};

template <typename Fenster>
std::unique_ptr<QWidget> bauen(Stammliste* liste) {
    return std::make_unique<Fenster>(liste);
}

TEST_F(Eingabefenster, UeberschriftUndZeilenbeschriftungen) {
    struct Fall {
        const char* tabelle;
        std::function<std::unique_ptr<QWidget>(Stammliste*)> bau;
        const char* ueberschrift;
        QStringList beschriftungen;  // a few row labels that must keep their text
    };
    const Fall faelle[] = {
        {"Ein_Verkauf", bauen<V_EinVerkauf_Buchen>, "Einkauf / Verkauf", {"Datum:", "Kunde:"}},
        {"Abschreibungen", bauen<V_Abschreibungen_Buchen>, "Abschreibungs-Objekt", {"Abschreibungs-Objekt:"}},
        {"Lagerartikel", bauen<V_Lagerartikel>, "Lagerartikel", {"Artikel", "Lieferant:"}},
        {"Lagerbuchungen", bauen<V_Lagerbuchungen>, "Lagerbuchungen", {"Warenausgang:"}},
        {"Termine", bauen<V_Termine_Buchen>, "Termineingabe", {"Wiederholung:"}},
        {"Reperaturkosten", bauen<V_WartungReperatur_Buchen>, "Wartung / Reperaturen", {"Bemerkungen:"}},
        {"Transportdokumentation",
         bauen<V_Transportdokumentation_Buchen>,
         "Lager- und Transportdokumentation",
         {"Bemerkung:", "Feuchte in %:"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tabelle);
        Tabellenliste liste(datenbank, QString::fromUtf8(f.tabelle), QStringLiteral("ID"));
        const std::unique_ptr<QWidget> w = f.bau(&liste);
        const QList<QLabel*> bez = w->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^bez\\(\\d+\\)$")));
        QSet<QString> namen;
        QStringList texte;
        for (QLabel* l : bez) {
            EXPECT_FALSE(namen.contains(l->objectName())) << l->objectName().toStdString();
            namen.insert(l->objectName());
            texte << l->text();
        }
        auto* kopf = w->findChild<QLabel*>(QStringLiteral("bez(13)"));
        ASSERT_NE(kopf, nullptr);
        EXPECT_EQ(kopf->text(), QString::fromUtf8(f.ueberschrift));
        for (const QString& b : f.beschriftungen) EXPECT_TRUE(texte.contains(b)) << b.toStdString();
    }
}

}  // namespace
