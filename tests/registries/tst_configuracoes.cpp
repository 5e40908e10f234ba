// The small settings: the text editor in "Qorv.ini" (and the file opened with it), the transfer
// parameters in "TCEPIPARAM.ini", each write touching only its own keys, and the general cash account.
#include "registries/utilities/UCaminhoNotas.h"
#include "registries/utilities/UEnte.h"
#include "registries/utilities/UParamCaixa.h"
#include "shell/EditorTexto.h"
#include "shell/core/Installation.h"
#include "shell/core/TrataErros.h"

#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

#include "RegistryFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// A file that cannot be opened reads as empty, so a missing file and an empty one compare the
// same.
QByteArray ler(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate matters: without it, writing shorter content over a longer file would leave the old
// file's tail behind.
void escrever(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// "Qorv.ini" as the installation has it, with a comment, another section and a Windows-1252 letter.
QByteArray qorvIni(const QString &dados, const QByteArray &rozov)
{
    // The extra bytes go at the end of [ROZOV], before [OUTRA]. For example,
    // "BLOCO_NOTAS=/usr/bin/mousepad\r\n" lands right after the USUARIO line. The \xe9 is one raw
    // byte, so any writer that re-encodes the file would change it and fail the comparisons.
    return "; produto\r\n[QORV]\r\nAno=2013\r\nDLL=libfbclient.so.2\r\nCaminho_Base_Dados=" + dados.toLocal8Bit()
           + "\r\n[ROZOV]\r\nUSUARIO=Jos\xe9\r\n" + rozov + "[OUTRA]\r\nX=1\r\n";
}

}

// Each test builds a fresh installed product in init() and drops it in cleanup(), so settings
// written by one test never reach the next.
class TestConfiguracoes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void editorDeTexto();
    void editorRecusado_data();
    void editorRecusado();
    void arquivoAbertoNoEditor();
    void editorAusente_data();
    void editorAusente();
    void parametrosDeTransferencia_data();
    void parametrosDeTransferencia();
    void configuracaoNaoGravada_data();
    void configuracaoNaoGravada();
    void contaCaixa();

private:
    std::unique_ptr<fixture::InstalledProduct> m_db;
    QString m_produto;
    // The database path from the installation's own Qorv.ini, so files rewritten with qorvIni keep
    // pointing at the test database.
    QString m_dados;
};

void TestConfiguracoes::init()
{
    m_db = std::make_unique<fixture::InstalledProduct>();
    m_produto = m_db->product;
    const QByteArray ini = ler(m_produto + "/Qorv.ini");
    // This takes the text after the 19-character "Caminho_Base_Dados=" up to the first '\r'. For
    // example, "Caminho_Base_Dados=/t/db.fdb\r\n" gives "/t/db.fdb".
    m_dados = QString::fromLocal8Bit(ini.mid(ini.indexOf("Caminho_Base_Dados=") + 19).split('\r').first());
}

void TestConfiguracoes::cleanup()
{
    m_db.reset();
}

void TestConfiguracoes::editorDeTexto()
{
    const QString ini = m_produto + "/Qorv.ini";
    // The ROZOV section starts without a BLOCO_NOTAS key, so the first save has to add it.
    escrever(ini, qorvIni(m_dados, {}));
    MessageRecorder messages;
    {
        TfrmCaminhoNotas form;
        form.show();
        QCOMPARE(form.edCaminho->text(), QString());   // no key yet
        form.edCaminho->setText(QStringLiteral("/usr/bin/mousepad"));
        form.btnOK->click();
    }
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Parâmetro Salvo Com Sucesso!")});
    // Only the new key is added, at the end of its section; the comment, the other sections, the
    // line endings and the raw byte stay as they were.
    QCOMPARE(ler(ini), qorvIni(m_dados, "BLOCO_NOTAS=/usr/bin/mousepad\r\n"));

    TfrmCaminhoNotas form;
    form.show();
    QCOMPARE(form.edCaminho->text(), QStringLiteral("/usr/bin/mousepad"));
    form.edCaminho->clear();
    form.btnOK->click();
    // Clearing the box writes the key with an empty value instead of removing it.
    QCOMPARE(ler(ini), qorvIni(m_dados, "BLOCO_NOTAS=\r\n"));
}

void TestConfiguracoes::editorRecusado_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("caracteres");
    QTest::newRow("emoji") << QString::fromUtf8("/opt/editores/Ação 😀/edit") << QString::fromUtf8("\"😀\" (U+1F600)");
    // The character appears twice in the path but is expected in the message only once, so
    // repeated characters are named a single time, each with its code point.
    QTest::newRow("chinese, twice") << QString::fromUtf8("/opt/李/李edit") << QString::fromUtf8("\"李\" (U+674E)");
}

// A path the settings file cannot hold is refused by name, and the file keeps every byte it had.
void TestConfiguracoes::editorRecusado()
{
    QFETCH(QString, caminho);
    QFETCH(QString, caracteres);
    const QString ini = m_produto + "/Qorv.ini";
    escrever(ini, qorvIni(m_dados, "BLOCO_NOTAS=/usr/bin/mousepad\r\n"));
    const QByteArray antes = ler(ini);
    MessageRecorder messages;
    TfrmCaminhoNotas form;
    form.show();
    form.edCaminho->setText(caminho);
    form.btnOK->click();
    QCOMPARE(
        messages.texts(),
        QStringList{QStringLiteral("O campo Caminho do Editor de Texto contém caracteres que o arquivo de configuração "
                                   "não aceita: %1.\r\rRetire-os e salve novamente.")
                        .arg(caracteres)});
    // The comparison is byte for byte: a refused save must not even rewrite the same content.
    QCOMPARE(ler(ini), antes);
    QCOMPARE(form.edCaminho->text(), caminho);   // kept to be corrected
}

void TestConfiguracoes::arquivoAbertoNoEditor()
{
    // An "editor" that writes down the arguments it was given, one per line.
    const QString editor = m_db->folder() + "/editor.sh";
    const QString saida = m_db->folder() + "/argumentos.txt";
    // The script prints each argument it receives on its own line into the output file. One line
    // therefore means the whole path arrived as a single argument.
    escrever(editor, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + saida.toLocal8Bit() + "'\n");
    QVERIFY(QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    editortexto::gravaCaminho(editor);
    // The name holds spaces, a semicolon, a command substitution and quotes. A shell interpreting
    // it would split the argument and create the file "nada".
    const QString arquivo = m_db->folder() + "/Arquivo 07; $(touch nada) 'x'.txt";
    escrever(arquivo, "conteudo\r\n");

    MessageRecorder messages;
    QVERIFY(editortexto::abreArquivo(arquivo));
    // The editor runs on its own, so this polls until the output exists and ends with a newline,
    // meaning the script has finished writing.
    QTRY_VERIFY(QFile::exists(saida) && ler(saida).endsWith('\n'));
    QCOMPARE(ler(saida), arquivo.toLocal8Bit() + '\n');
    QVERIFY(messages.shown().isEmpty());
    // No "nada" file proves the path reached the editor without passing through a shell.
    QVERIFY(!QFile::exists(m_db->folder() + "/nada"));
}

void TestConfiguracoes::editorAusente_data()
{
    QTest::addColumn<QString>("editor");
    QTest::newRow("not set") << QString();
    QTest::newRow("missing") << QStringLiteral("/nao/existe/notepad.exe");
    // A folder that exists is still refused, like an unset or missing path.
    QTest::newRow("a folder") << QStringLiteral("/tmp");
}

void TestConfiguracoes::editorAusente()
{
    QFETCH(QString, editor);
    editortexto::gravaCaminho(editor);
    const QString arquivo = m_db->folder() + "/Arquivo 07.txt";
    escrever(arquivo, "x");
    MessageRecorder messages;
    QVERIFY(!editortexto::abreArquivo(arquivo));
    // Exactly one message, so a refused open is reported once and not twice.
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.sawText(QStringLiteral("Editor de Texto não encontrado")));
}

void TestConfiguracoes::parametrosDeTransferencia_data()
{
    QTest::addColumn<QByteArray>("antes");
    QTest::addColumn<bool>("licitacao");
    QTest::addColumn<QByteArray>("depois");
    // The export keys come before the keys the form writes, and both rows expect them untouched.
    const QByteArray export_ = "[PCEPI]\r\nCAMINHO=C:\\SAGRES\\\r\nUNIDADE=0200101\r\n";
    // Keys that already exist are replaced in place, keeping their order, the comment, PNLERRO and
    // the [OUTRA] section.
    QTest::newRow("existing keys, LICITACAO 1")
        << QByteArray("; parametros\r\n" + export_
                      + "ENTE_TRANS=1\r\nCAM_REC_EXTRA=A\r\nCAM_DEP_EXTRA=B\r\n"
                        "LICITACAO=1\r\nPNLERRO=120\r\n[OUTRA]\r\nY=2\r\n")
        << true
        << QByteArray("; parametros\r\n" + export_
                      + "ENTE_TRANS=20101\r\nCAM_REC_EXTRA=1.1.2\r\nCAM_DEP_EXTRA=2.1.3\r\n"
                        "LICITACAO=1\r\nPNLERRO=120\r\n[OUTRA]\r\nY=2\r\n");
    // Missing keys are appended after the last line of PCEPI in the order ENTE_TRANS,
    // CAM_REC_EXTRA, CAM_DEP_EXTRA, LICITACAO. The unchecked box is written as 0.
    QTest::newRow("keys missing: LICITACAO written as 0")
        << QByteArray(export_ + "PNLERRO=120\r\n") << false
        << QByteArray(export_
                      + "PNLERRO=120\r\nENTE_TRANS=20101\r\nCAM_REC_EXTRA=1.1.2\r\nCAM_DEP_EXTRA=2.1.3\r\n"
                        "LICITACAO=0\r\n");
}

void TestConfiguracoes::parametrosDeTransferencia()
{
    QFETCH(QByteArray, antes);
    QFETCH(bool, licitacao);
    QFETCH(QByteArray, depois);
    const QString ini = RetornaCaminho(QStringLiteral("D")) + "/TCEPIPARAM.ini";
    escrever(ini, antes);
    MessageRecorder messages;
    TFrmEnte form;
    form.show();
    QCOMPARE(form.chLicita->isChecked(), licitacao);
    // The box is hidden but still loaded from the file and saved back, which is how LICITACAO=1
    // survives in the first row.
    QVERIFY(!form.chLicita->isVisible());
    form.edEnte->setText(QStringLiteral("20101"));
    form.edReceita->setText(QStringLiteral("1.1.2"));
    form.edDespesa->setText(QStringLiteral("2.1.3"));
    form.btnOK->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Parâmetro Salvo Com Sucesso!")});
    QCOMPARE(ler(ini), depois);

    // A second form checks that the three values are read back from the written file.
    TFrmEnte relido;
    relido.show();
    QCOMPARE(relido.edEnte->text(), QStringLiteral("20101"));
    QCOMPARE(relido.edReceita->text(), QStringLiteral("1.1.2"));
    QCOMPARE(relido.edDespesa->text(), QStringLiteral("2.1.3"));
}

void TestConfiguracoes::configuracaoNaoGravada_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("text editor, Qorv.ini") << "editor";
    QTest::newRow("transfer parameters, TCEPIPARAM.ini") << "transferencia";
}

// A settings file that cannot be written (here a folder stands where the file should be, which stops even root) is
// named in Portuguese, with what to check; nothing says it was saved.
void TestConfiguracoes::configuracaoNaoGravada()
{
    QFETCH(QString, form);
    const QString arquivo =
        form == u"editor" ? m_produto + "/Qorv.ini" : RetornaCaminho(QStringLiteral("D")) + "/TCEPIPARAM.ini";
    QFile::remove(arquivo);
    // The old file is removed first, so mkpath can create a folder at the file's own path.
    QVERIFY(QDir().mkpath(arquivo));
    MessageRecorder messages;
    if (form == u"editor") {
        TfrmCaminhoNotas f;
        f.show();
        f.edCaminho->setText(QStringLiteral("/usr/bin/mousepad"));
        f.btnOK->click();
    } else {
        TFrmEnte f;
        f.show();
        f.edEnte->setText(QStringLiteral("20101"));
        f.btnOK->click();
    }
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Não foi possível gravar o arquivo de configuração \"%1\".\r"
                                                          "Verifique se ele e a sua pasta podem ser alterados (não "
                                                          "estão somente para leitura) e salve novamente.")
                                               .arg(QDir::cleanPath(arquivo))});
    QCOMPARE(messages.shown().first().icon, ui::Icon::Error);
}

void TestConfiguracoes::contaCaixa()
{
    db::Connection &c = m_db->connection();
    MessageRecorder messages;
    TFrmParamCaixa form(c);
    form.show();
    QCOMPARE(form.DBEdit1->text(), QString());
    form.DBEdit1->setText(QStringLiteral("31110101"));
    form.btnOK->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Alteração Salva Com Sucesso!")});
    QCOMPARE(db::one<QString>(c, QStringLiteral("SELECT TCEPICAIXA FROM CADCLI")), QStringLiteral("31110101"));

    TFrmParamCaixa relido(c);
    relido.show();
    QCOMPARE(relido.DBEdit1->text(), QStringLiteral("31110101"));

    // The record read is gone meanwhile: nothing is written and the user is told.
    c.execute(QStringLiteral("UPDATE CADCLI SET CGC = '00.000.000/0000-00'"));
    messages.clear();
    relido.DBEdit1->setText(QStringLiteral("31110102"));
    relido.btnOK->click();
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.sawText(QStringLiteral("não foi Encontrado")));
    // The column still holds the earlier value, so the refused save changed nothing.
    QCOMPARE(db::one<QString>(c, QStringLiteral("SELECT TCEPICAIXA FROM CADCLI")), QStringLiteral("31110101"));
}

QTEST_MAIN(TestConfiguracoes)
#include "tst_configuracoes.moc"
