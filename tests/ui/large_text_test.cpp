// Texts far past the toolkit's default caps, pasted with the copy keys:
// each passes through its button whole, code unit for code unit, and the
// window works on as before. Each row is a test of its own, since laying
// out mebibytes of text takes the toolkit seconds.
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "test_support.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"

using namespace ui::roles;

using test_support::Child;

class LargeTextTest : public test_support::MainWindowTest {
    Q_OBJECT

private slots:
    // A text far past the toolkit's default cap, pasted with the copy keys,
    // passes through a button whole, code unit for code unit.
    void aMebibytePastedTextPassesThroughWhole_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("IM link") << ImScreenNameBox << MakeImLinkButton << ImLinkCodeBox
                                 << "< a href= aol://9293:"
                                 << " >IM Me< /a>";
        QTest::newRow("bar width") << BarWidthBox << MakeBarButton << BarCodeBox
                                   << "< img src=\"a\" id=! height= width="
                                   << " datasize=1>";
        QTest::newRow("font face") << SelectVariableList << GenerateCodeButton << CodeBox << "< font . face="
                                   << ">";
    }

    void aMebibytePastedTextPassesThroughWhole()
    {
        QFETCH(QString, input);
        QFETCH(QString, button);
        QFETCH(QString, output);
        QFETCH(QString, before);
        QFETCH(QString, after);

        QString big;
        const QString pattern = QString::fromUtf16(u"<a \"q\">\u05E9\u05DC\U0001F600\x7F") + QChar(0xFEFF) +
                                QChar(0xD800) + QChar(0);
        while (big.size() < (1 << 20))
            big += pattern;
        if (input == SelectVariableList)
            choose(SelectCodeList, "Font Face");

        QLineEdit *field = FieldOf(Child(*form, qPrintable(input)));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QGuiApplication::clipboard()->setText(big);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text().size(), big.size());
        QVERIFY(field->text() == big);

        press(qPrintable(button));
        QVERIFY(box(qPrintable(output))->text() == before + big + after);

        // And it can be copied out again whole.
        QLineEdit *result = box(qPrintable(output));
        result->setFocus();
        QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text() == before + big + after);
    }

    // Four mebibytes pasted into each input box and list field arrive whole
    // in the output box, and the window goes on working normally.
    void fourMebibytesInEveryInputArriveWhole_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kind"); // chosen in Select Code first, if any
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow(WebAddressBox) << WebAddressBox << "" << MakeWebLinkButton << WebLinkCodeBox
                                     << "< a href= "
                                     << " >Link Caption< /a>";
        QTest::newRow(WebCaptionBox) << WebCaptionBox << "" << MakeWebLinkButton << WebLinkCodeBox
                                     << "< a href= Website Address >"
                                     << "< /a>";
        QTest::newRow(ImScreenNameBox)
            << ImScreenNameBox << "" << MakeImLinkButton << ImLinkCodeBox << "< a href= aol://9293:"
            << " >IM Me< /a>";
        QTest::newRow(EmailScreenNameBox)
            << EmailScreenNameBox << "" << MakeEmailLinkButton << EmailLinkCodeBox << "< a href= mailto:"
            << " >E-mail Me< /a>";
        QTest::newRow(BarHeightBox) << BarHeightBox << "" << MakeBarButton << BarCodeBox
                                    << "< img src=\"a\" id=! height="
                                    << " width= datasize=1>";
        QTest::newRow(BarWidthBox) << BarWidthBox << "" << MakeBarButton << BarCodeBox
                                   << "< img src=\"a\" id=! height= width="
                                   << " datasize=1>";
        QTest::newRow(SelectVariableList) << SelectVariableList << "Highlighted Text" << GenerateCodeButton
                                          << CodeBox << "< font . back=#FFFF00>"
                                          << "< font . back=#fffffe>";
        // No kind is four mebibytes long: the field keeps it whole and the
        // Code box keeps what it held.
        QTest::newRow(SelectCodeList) << SelectCodeList << "" << GenerateCodeButton << CodeBox << ""
                                      << "";
    }

    void fourMebibytesInEveryInputArriveWhole()
    {
        QFETCH(QString, input);
        QFETCH(QString, kind);
        QFETCH(QString, button);
        QFETCH(QString, output);
        QFETCH(QString, before);
        QFETCH(QString, after);

        // Mostly plain text, so the toolkit lays it out quickly, with every
        // awkward code unit in each block.
        QString block(4096, u'x');
        block += QString::fromUtf16(u"<>\"\x7F\xFEFF\u05D0\U0001F600") + QChar(0xD800) + QChar(0);
        QString big;
        while (big.size() < (4 << 20))
            big += block;

        if (!kind.isEmpty())
            choose(SelectCodeList, kind);
        QLineEdit *field = FieldOf(Child(*form, qPrintable(input)));
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(big);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(field->text() == big);

        box(qPrintable(output))->setText("held");
        press(qPrintable(button));
        const QString expected =
            before.isEmpty() && after.isEmpty() ? QStringLiteral("held") : before + big + after;
        QCOMPARE(box(qPrintable(output))->text().size(), expected.size());
        QVERIFY(box(qPrintable(output))->text() == expected);

        // And the window works on as before.
        type(field, "ok");
        press(qPrintable(button));
        if (!(before.isEmpty() && after.isEmpty()))
            QVERIFY(box(qPrintable(output))->text() == before + "ok" + after);
        press(ClearCodeButton);
        QCOMPARE(box(CodeBox)->text(), QString());
        QCOMPARE(list(SelectCodeList)->count(), 14);
        QCOMPARE(list(SelectVariableList)->count(), 17);
    }
};

REGISTER_UI_TEST(LargeTextTest);

#include "large_text_test.moc"
