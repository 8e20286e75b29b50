// The window's translation files are complete: Qt's lupdate, run over the window's sources into a
// copy of each file, finds no text without its translation (a new text comes in unfinished), no
// translation whose text is gone from the sources, and each translation uses the placeholders of
// its text.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The %1, %2… and %n of a text.
QSet<QString> Marcas(const QString& texto) {
    static const QRegularExpression marca(QStringLiteral("%(\\d+|n)"));
    QSet<QString> m;
    for (auto it = marca.globalMatch(texto); it.hasNext();) m.insert(it.next().captured(0));
    return m;
}

// What is wrong with the messages of a .ts file, one line each.
QStringList Problemas(const QString& ts) {
    QFile arquivo(ts);
    if (!arquivo.open(QIODevice::ReadOnly)) return {QStringLiteral("cannot read ") + ts};
    QXmlStreamReader xml(&arquivo);
    QStringList problemas;
    QString contexto, fonte, tipo, texto;
    QStringList formas;
    bool naTraducao = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters() && naTraducao) texto += xml.text();
        if (xml.isEndElement() && xml.name() == QLatin1String("translation")) {
            naTraducao = false;
            if (formas.isEmpty() && !texto.isEmpty()) formas << texto;
        }
        if (xml.isStartElement()) {
            const auto nome = xml.name();
            if (nome == QLatin1String("name")) contexto = xml.readElementText();
            if (nome == QLatin1String("message")) {
                fonte.clear();
                tipo.clear();
                formas.clear();
            }
            if (nome == QLatin1String("source")) fonte = xml.readElementText();
            if (nome == QLatin1String("translation")) {
                tipo = xml.attributes().value(QLatin1String("type")).toString();
                naTraducao = true;
                texto.clear();
            }
            if (nome == QLatin1String("numerusform")) {
                formas << xml.readElementText();
                texto.clear();  // only the blanks between the forms were gathered
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            const QString onde = contexto + QStringLiteral(": ") + fonte;
            if (!tipo.isEmpty()) {
                problemas << tipo + QStringLiteral(" - ") + onde;
                continue;
            }
            if (formas.isEmpty()) problemas << QStringLiteral("empty - ") + onde;
            for (const QString& f : formas)
                if (f.isEmpty() || Marcas(f) != Marcas(fonte))
                    problemas << QStringLiteral("placeholders differ - ") + onde + QStringLiteral(" => ") + f;
        }
    }
    if (xml.hasError()) problemas << ts + QStringLiteral(": ") + xml.errorString();
    return problemas;
}

// The file as lupdate leaves it after reading the sources again, in a copy: what it finds new
// comes in unfinished, what it no longer finds is marked vanished.
QString Atualizado(const QTemporaryDir& pasta, const QString& ts, const QStringList& opcoes) {
    const QString copia = pasta.filePath(QFileInfo(ts).fileName());
    QFile::remove(copia);
    if (!QFile::copy(ts, copia)) return {};
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(
        QStringLiteral(TESSIVAR_LUPDATE),
        QStringList{QStringLiteral(TESSIVAR_FONTES_UI), QStringLiteral("-I"), QStringLiteral(TESSIVAR_RAIZ),
                    QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-ts"), copia} +
            opcoes);
    if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0) {
        qWarning("%s", lupdate.readAll().constData());
        return {};
    }
    return copia;
}

}  // namespace

class TesteTraducoes : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void arquivosCompletos_data() {
        QTest::addColumn<QString>("ts");
        QTest::addColumn<QStringList>("opcoes");
        QTest::newRow("en") << QStringLiteral(TESSIVAR_TS_EN) << QStringList{};
        QTest::newRow("pt") << QStringLiteral(TESSIVAR_TS_PT) << QStringList{QStringLiteral("-pluralonly")};
    }
    void arquivosCompletos() {
        QFETCH(QString, ts);
        QFETCH(QStringList, opcoes);
        QTemporaryDir pasta;
        const QString atualizado = Atualizado(pasta, ts, opcoes);
        QVERIFY(!atualizado.isEmpty());
        const QStringList problemas = Problemas(atualizado);
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
    }

    // The check itself: each fault it exists for is found.
    void problemasSaoEncontrados() {
        QTemporaryDir pasta;
        const QString ts = pasta.filePath(QStringLiteral("x_en.ts"));
        QFile f(ts);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context><name>C</name>
<message><source>Novo</source><translation type="unfinished"></translation></message>
<message><source>Velho</source><translation type="vanished">Old</translation></message>
<message><source>%1 de %2</source><translation>%1 of</translation></message>
<message><source>Vazio</source><translation></translation></message>
<message numerus="yes"><source>%n itens</source><translation><numerusform>%n item</numerusform><numerusform></numerusform></translation></message>
<message><source>Certo %1</source><translation>Right %1</translation></message>
</context>
</TS>
)");
        f.close();
        const QStringList p = Problemas(ts);
        QCOMPARE(p.size(), 5);
        QVERIFY(p[0].startsWith(QStringLiteral("unfinished - C: Novo")));
        QVERIFY(p[1].startsWith(QStringLiteral("vanished - C: Velho")));
        QVERIFY(p[2].startsWith(QStringLiteral("placeholders differ - C: %1 de %2")));
        QVERIFY(p[3].startsWith(QStringLiteral("empty - C: Vazio")));
        QVERIFY(p[4].startsWith(QStringLiteral("placeholders differ - C: %n itens")));
    }
};

QTEST_GUILESS_MAIN(TesteTraducoes)
#include "test_traducoes.moc"
