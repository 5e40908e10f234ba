/*
 * Checks IniFile against settings bytes built in the layout of productFile, with CRLF line ends,
 * ';' comments, Windows-1252 text and several sections. Most cases write bytes to one temporary
 * path and open an IniFile on it. They then read keys, compare the bytes left by writeString with
 * an expected array, or check that a refused value leaves the file unchanged. Section and key
 * names match without regard to case, and a missing key or section gives the caller's default.
 */
#include "ini/IniFile.h"
#include "text/Cp1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The settings files are shared with the accounting product: a write must leave every other byte alone.
class TestIniFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Each call truncates and rewrites the same Qorv.ini, so a later call replaces the file an
    // earlier IniFile already points at; if the file cannot be opened, qFatal aborts the whole
    // run.
    QString writeFile(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("Qorv.ini"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write test file");
        f.write(bytes);
        return path;
    }

    // An unopenable or missing file gives empty bytes, so it compares equal to an empty
    // expectation.
    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A file as the product writes it: CRLF, comments, accents in Windows-1252, several sections.
    static QByteArray productFile()
    {
        // The UTF-16 text is encoded to Windows-1252, one byte per accented letter. The last line
        // has no line end, which the Outro rows depend on.
        return cp1252::encode(u"; configuração do QORV\r\n"
                              u"[QORV]\r\n"
                              u";Ano=2012\r\n"
                              u"Ano=2013\r\n"
                              u"DLL = libfbclient.so.2 \r\n"
                              u"; servidor vazio: modo local\r\n"
                              u"Servidor=\r\n"
                              u"Caminho_Base_Dados=/srv/QORV_8/DADOS/\r\n"
                              u"\r\n"
                              u"[ROZOV]\r\n"
                              u"BLOCO_NOTAS=/usr/bin/gedit\r\n"
                              u"Município=São João do Piauí\r\n"
                              u"\r\n"
                              u"[Outro]\r\n"
                              u"Chave=valor");
    }

private slots:
    void reads_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The commented ;Ano=2012 line must be skipped, leaving Ano=2013.
        QTest::newRow("as written, not the comment above it") << "QORV"
                                                              << "Ano"
                                                              << "2013";
        QTest::newRow("names without regard to case") << "qorv"
                                                      << "ANO"
                                                      << "2013";
        // Blanks around '=' and after the value are trimmed from the DLL line.
        QTest::newRow("blanks around the value dropped") << "QORV"
                                                         << "DLL"
                                                         << "libfbclient.so.2";
        QTest::newRow("empty value") << "QORV"
                                     << "Servidor"
                                     << "";
        // Case folding covers accented letters once the Windows-1252 bytes are decoded: MUNICÍPIO
        // finds Município.
        QTest::newRow("accented key and value") << "rozov"
                                                << "MUNICÍPIO" << QString::fromUtf8("São João do Piauí");
        QTest::newRow("last line without line end") << "Outro"
                                                    << "Chave"
                                                    << "valor";
        // Ano exists only under QORV, so ROZOV yields the default rather than a value from another
        // section.
        QTest::newRow("key of another section") << "ROZOV"
                                                << "Ano"
                                                << "default";
        QTest::newRow("missing section") << "Nada"
                                         << "Ano"
                                         << "default";
    }
    void reads()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The file is rewritten for each row, so rows share no state.
        const IniFile ini(writeFile(productFile()));
        QCOMPARE(ini.readString(section, key, QStringLiteral("default")), expected);
    }

    // The product writes Windows-1252; an editor on Linux saves UTF-8, perhaps with a byte order mark. A file
    // that is not UTF-8 throughout is the product's.
    void readsEitherEncoding_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QString text = u"[QORV]\r\nAno=2013\r\nCaminho_Base_Dados=/home/joão/QORV_8/DADOS/\r\n"_qs;
        QTest::newRow("Windows-1252") << cp1252::encode(text);
        QTest::newRow("UTF-8") << text.toUtf8();
        QTest::newRow("UTF-8 with byte order mark") << "\xEF\xBB\xBF" + text.toUtf8();
        // Only the comment is UTF-8; the whole file is not UTF-8, so it is read as Windows-1252,
        // and the values must still decode correctly.
        QTest::newRow("Windows-1252 with a comment in UTF-8")
            << u"; configuração\r\n"_qs.toUtf8() + cp1252::encode(text);
    }
    void readsEitherEncoding()
    {
        QFETCH(QByteArray, file);
        const IniFile ini(writeFile(file));
        QCOMPARE(ini.readString(QStringLiteral("qorv"), QStringLiteral("Caminho_Base_Dados")),
                 u"/home/joão/QORV_8/DADOS/"_qs);
        QCOMPARE(ini.readString(QStringLiteral("QORV"), QStringLiteral("Ano")), QStringLiteral("2013"));
    }

    void missingFileReadsEmpty()
    {
        // A path that does not exist is not an error: reading it gives the default, here an empty
        // QString.
        const IniFile ini(m_dir.filePath(QStringLiteral("nao_existe.ini")));
        QCOMPARE(ini.readString(QStringLiteral("QORV"), QStringLiteral("Ano")), QString());
    }

    void readsAnewAtEveryCall()
    {
        const IniFile ini(writeFile("[QORV]\r\nAno=2013\r\n"));
        QCOMPARE(ini.readString(QStringLiteral("QORV"), QStringLiteral("Ano")), QStringLiteral("2013"));
        // The same IniFile must see the rewritten file, so readString cannot be serving an earlier
        // copy.
        writeFile("[QORV]\r\nAno=2014\r\n");
        QCOMPARE(ini.readString(QStringLiteral("QORV"), QStringLiteral("Ano")), QStringLiteral("2014"));
    }

    void writeKeepsTheRestOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // Expected bytes come from the original by byte replacement, so a change anywhere else in
        // the file fails the comparison.
        const QByteArray file = productFile();
        QByteArray changedYear = file;
        changedYear.replace("Ano=2013", "Ano=2014");
        // The section and key are given in other case, yet the line keeps the file's spelling Ano;
        // only the value changes.
        QTest::newRow("replaces only its line") << file << "qorv"
                                                << "ANO"
                                                << "2014" << changedYear;

        QByteArray accented = file;
        accented.replace(cp1252::encode(u"Município=São João do Piauí"), cp1252::encode(u"Município=Água Branca"));
        QTest::newRow("accented value in Windows-1252") << file << "ROZOV"
                                                        << "município" << QString::fromUtf8("Água Branca") << accented;

        QByteArray added = file;
        // A new key goes right after the last key line of its section, before the blank line that
        // parts it from the next section.
        added.replace(cp1252::encode(u"Piauí\r\n"), cp1252::encode(u"Piauí\r\nNovo=1\r\n"));
        QTest::newRow("new key at the end of its section") << file << "ROZOV"
                                                           << "Novo"
                                                           << "1" << added;

        // When the section ends the file without a line end, one is added before the new line,
        // which gets its own CRLF.
        QTest::newRow("new key in the last section without line end") << file << "Outro"
                                                                      << "Mais"
                                                                      << "x" << file + "\r\nMais=x\r\n";
        QTest::newRow("new section at the end")
            << QByteArray("[QORV]\r\nAno=2013\r\n") << "ROZOV"
            << "BLOCO_NOTAS"
            << "/usr/bin/kate" << QByteArray("[QORV]\r\nAno=2013\r\n[ROZOV]\r\nBLOCO_NOTAS=/usr/bin/kate\r\n");
        // Line ends follow the file: here the new line uses LF, again placed before the blank
        // separator line.
        QTest::newRow("a file with LF line ends keeps them")
            << QByteArray("[QORV]\nAno=2013\n\n[X]\nY=1\n") << "QORV"
            << "DLL"
            << "a.so" << QByteArray("[QORV]\nAno=2013\nDLL=a.so\n\n[X]\nY=1\n");
        // With no file, writeString creates one holding the section header and the key, with CRLF
        // line ends.
        QTest::newRow("new file") << QByteArray() << "QORV"
                                  << "Ano"
                                  << "2013" << QByteArray("[QORV]\r\nAno=2013\r\n");
        const QString utf8 = u"[ROZOV]\nMunicípio=São João do Piauí\nBLOCO_NOTAS=/usr/bin/gedit\n"_qs;
        QTest::newRow("a UTF-8 file stays UTF-8")
            << utf8.toUtf8() << "ROZOV"
            << "MUNICÍPIO" << u"Água Branca"_qs
            << u"[ROZOV]\nMunicípio=Água Branca\nBLOCO_NOTAS=/usr/bin/gedit\n"_qs.toUtf8();
        // The byte order mark stays first and the value is written as UTF-8; the key lands at the
        // file's end because ROZOV is its last section.
        QTest::newRow("a UTF-8 file keeps its byte order mark")
            << "\xEF\xBB\xBF" + utf8.toUtf8() << "ROZOV"
            << "Nova" << u"Ação"_qs << "\xEF\xBB\xBF" + (utf8 + u"Nova=Ação\n"_qs).toUtf8();
        QTest::newRow("empty value") << QByteArray("[QORV]\r\nServidor=srv\r\n") << "QORV"
                                     << "Servidor"
                                     << "" << QByteArray("[QORV]\r\nServidor=\r\n");
    }
    void writeKeepsTheRestOfTheFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        const QString path = writeFile(before);
        // Removing the file makes the new file row start with no file, rather than an empty one.
        if (before.isEmpty())
            QFile::remove(path);
        IniFile ini(path);
        ini.writeString(section, key, value);
        QCOMPARE(contents(path), after);
        // Reading back checks that the written bytes parse to the same value.
        QCOMPARE(ini.readString(section, key), value);
    }

    // A value the file cannot hold is refused with its characters and the file keeps every byte; a tab or an
    // accented letter of the code page is written as it is.
    void writeRefusesWhatTheFileCannotHold_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("refused");   // empty: written
        // Tab, º and € all exist in Windows-1252, so this value is written as it is.
        QTest::newRow("code page letters and a tab") << QString::fromUtf8("C:\\Edição\tº€") << QStringList{};
        // An emoji has no Windows-1252 byte, so it is refused and reported as the quoted character
        // with its code point.
        QTest::newRow("emoji") << QString::fromUtf8("/opt/😀") << QStringList{QString::fromUtf8("\"😀\" (U+1F600)")};
        // The value holds CR and LF twice each, yet each is listed once, so each distinct control
        // character is reported a single time.
        QTest::newRow("a line that would become a section")
            << QStringLiteral("vi\r\n[QORV]\r\nAno=1999")
            << QStringList{QStringLiteral("caractere de controle U+000D"),
                           QStringLiteral("caractere de controle U+000A")};
        QTest::newRow("NUL") << QStringLiteral("a") + QChar(0)
                             << QStringList{QStringLiteral("caractere de controle U+0000")};
    }
    void writeRefusesWhatTheFileCannotHold()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, refused);
        const QString path = writeFile(productFile());
        IniFile ini(path);
        try {
            ini.writeString(QStringLiteral("ROZOV"), QStringLiteral("BLOCO_NOTAS"), value);
            // Reaching here means the value was written, which passes only when no refusal is
            // expected.
            QVERIFY2(refused.isEmpty(), "written");
            QCOMPARE(ini.readString(QStringLiteral("ROZOV"), QStringLiteral("BLOCO_NOTAS")), value);
        } catch (const ini::TextRefused &e) {
            QCOMPARE(e.characters(), refused);
            QCOMPARE(e.key(), QStringLiteral("BLOCO_NOTAS"));
            QVERIFY2(e.message().startsWith(QStringLiteral("O campo BLOCO_NOTAS contém caracteres")),
                     qPrintable(e.message()));
            // After a refusal the file must still hold exactly its original bytes.
            QCOMPARE(contents(path), productFile());
        }
    }

    void findsFileWithoutRegardToCase()
    {
        writeFile("[QORV]\r\n");   // "Qorv.ini"
        // The on-disk spelling Qorv.ini is returned for a request in other case; with no match, as
        // for Compras.ini, the requested name is joined to the directory.
        QCOMPARE(ini::findFile(m_dir.path(), QStringLiteral("QORV.INI")), m_dir.filePath(QStringLiteral("Qorv.ini")));
        QCOMPARE(ini::findFile(m_dir.path(), QStringLiteral("Compras.ini")),
                 m_dir.filePath(QStringLiteral("Compras.ini")));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
