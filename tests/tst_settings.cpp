#include <QTemporaryDir>
#include <QtTest>

#include "app/AppSettings.h"
#include "app/SettingsStore.h"

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void numericLiteral_data();
    void numericLiteral();
};

void SettingsTest::numericLiteral_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal") << "-32137" << -32137.0;
    QTest::newRow("hex 16-bit negative") << "&H8277" << -32137.0;
    QTest::newRow("hex user area") << "&HF041" << -4031.0;
    QTest::newRow("not a number") << "abc" << 0.0;
}

void SettingsTest::numericLiteral() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(settingsrules::numericLiteral(text), value);
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
