#include "shell/BaseDados.h"

#include "dataset/Provider.h"
#include "ini/IniFile.h"
#include "shell/ErroPadrao.h"
#include "shell/ProgramEnd.h"
#include "shell/core/FailureLeads.h"
#include "shell/core/Installation.h"
#include "shell/core/TrataErros.h"
#include "shell/uTPCASPDataQORV.h"
#include "ui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

QString AnoExercicio;
QString TituloResolucao;
Tdm *dm = nullptr;

namespace {

const QString kCaptionErroBase = QStringLiteral("Erro na Base de Dados");

// The cause goes under the message, so whoever installs the system can act on it.
[[noreturn]] void endWith(const QString &text, const QString &cause = QString())
{
    ui::Message m{text, kCaptionErroBase, ui::Icon::Error, ui::Buttons::Ok};
    m.details = cause;
    ui::show(m);
    throw ProgramEnd(1);
}

// What keeps a database from opening, as far as the settings file goes: it cannot be read.
QString settingsCause()
{
    const QString ini = installation::qorvIni();
    if (QFileInfo::exists(ini) && !QFile(ini).open(QIODevice::ReadOnly))
        return QStringLiteral("Não foi possível ler o arquivo de configuração \"%1\".\r").arg(ini);
    return QString();
}

// A database the trial connection could not open: the step's message and the end of the program. When the server
// could not be reached or refused the login, the database may well be there: the message says first what failed.
[[noreturn]] void endWithDatabaseMissing(const QString &text, const std::exception_ptr &failure)
{
    QString lead;
    QString cause;
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const db::Error &e) {
        lead = connectionFailureLead(e);
        cause = e.message();
    } catch (const std::exception &e) {
        cause = QString::fromLocal8Bit(e.what());
    }
    endWith(lead.isEmpty() ? text : lead + QStringLiteral("\r\r") + text, settingsCause() + cause);
}

// The client library stands where the Windows product checked for its database driver beside the executable:
// without it no database can be reached, and the user is told to update the installation.
void requireClientLibrary(const QString &name)
{
    QLibrary library(name);
    if (library.load())
        return;   // stays loaded; the database layer opens the same library
    endWith(
        QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
                       "(dbxfb.dlll) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador "
                       "automático e marque a opção \"Biblioteca para Conexão Nova\" .\r\rO Sistema será finalizado."),
        library.errorString());
}

// How long a statement waits for rows another user holds before it fails (seconds): "ESPERA_BLOQUEIO" of
// section "ROZOV" of "Qorv.ini", two minutes when missing. 0 waits without limit.
int lockTimeoutFromSettings()
{
    bool ok = false;
    const int seconds = IniFile(installation::qorvIni())
                            .readString(QStringLiteral("ROZOV"), QStringLiteral("ESPERA_BLOQUEIO"))
                            .trimmed()
                            .toInt(&ok);
    return ok && seconds >= 0 ? seconds : 120;
}

}

Tdm::Tdm()
{
    Conexao.setBeforeConnect([this](db::Connection &c) { ConexaoBeforeConnect(c); });
    ConexaoPCASP.setBeforeConnect([this](db::Connection &c) { ConexaoPCASPBeforeConnect(c); });
    dm = this;
}

Tdm::~Tdm()
{
    if (dm == this)
        dm = nullptr;
}

void Tdm::ConexaoBeforeConnect(db::Connection &connection)
{
    const QString ini = installation::qorvIni();
    const QString ano = IniFile(ini).readString(QStringLiteral("QORV"), QStringLiteral("ano"));
    AnoExercicio = ano;
    // Without a year the database path has no year folder nor file name: the settings file is what to fix.
    if (!temAnoDoExercicio() && QFile(ini).open(QIODevice::ReadOnly))
        endWith(QStringLiteral("O arquivo de configuração \"%1\" não informa o ano do exercício (chave \"Ano\" da "
                               "seção [QORV]) !!! O Sistema será finalizado.")
                    .arg(QDir::toNativeSeparators(ini)));
    const QString arquivo = QStringLiteral("QORV") + ano + QStringLiteral(".FDB");
    const QString client = clientLibraryFromSettings();
    requireClientLibrary(client);
    std::exception_ptr falha;
    if (!TestaConexao(arquivo, QStringLiteral("D"), &falha))
        endWithDatabaseMissing(QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."),
                               falha);

    db::ConnectionParams params = connection.params();
    params.database = RetornaCaminho(QStringLiteral("B")) + arquivo;
    params.clientLibrary = client;
    params.lockTimeout = lockTimeoutFromSettings();
    connection.setParams(params);
}

void Tdm::ConexaoPCASPBeforeConnect(db::Connection &connection)
{
    const QString client = clientLibraryFromSettings();
    requireClientLibrary(client);
    const QString arquivo = QStringLiteral("TCE_PCASP.FDB");
    std::exception_ptr falha;
    if (!TestaConexao(arquivo, QStringLiteral("TD"), &falha))
        endWithDatabaseMissing(QStringLiteral("Base de Dados do sistema não encontrada ") + arquivo
                                   + QStringLiteral("!!! O Sistema será finalizado."),
                               falha);

    db::ConnectionParams params = connection.params();
    params.database = RetornaCaminho(QStringLiteral("TB")) + arquivo;
    params.clientLibrary = client;
    params.charset = QStringLiteral("WIN1252");
    connection.setParams(params);
}

void Tdm::DataModuleCreate()
{
    try {
        const dataset::Record cliente = qrCliente();
        const QString mexer = cliente.text(QStringLiteral("MEXER"));
        const QString est = cliente.text(QStringLiteral("EST"));
        PCASP_OBJ = std::make_unique<TPCASP>(est, std::make_unique<TPCASPDataQORV>(ConexaoPCASP), mexer);
        PCASP_OBJ->getPlanoUFPadrao();
    } catch (const ProgramEnd &) {
        throw;
    } catch (const db::Error &e) {
        // A refused connection and the like: shown, and the main window meets it again.
        showStandardError(e);
    } catch (const std::exception &e) {
        showStandardError(QString::fromLocal8Bit(e.what()));
    }
}

dataset::Record Tdm::qrCliente()
{
    return dataset::Record::at(select(QStringLiteral("SELECT * FROM CADCLI")), 0);
}

db::Value enderecoCnpj(const db::Value &endere, const db::Value &cgc)
{
    if (endere.isNull() || cgc.isNull())
        return {};
    QString digits;
    for (QChar c : cgc.toString())
        if (c.isDigit())
            digits += c;
    // Cut from the digits alone, so a CNPJ stored without punctuation prints as one stored with it.
    const QString cnpj = digits.mid(0, 2) + u'.' + digits.mid(2, 3) + u'.' + digits.mid(5, 3) + u'/' + digits.mid(8, 4)
                         + u'-' + digits.mid(12, 2);
    return endere.toString() + QStringLiteral("  -  CNPJ: ") + cnpj;
}

dataset::Record Tdm::cdsCabRel()
{
    const dataset::Record cliente = dataset::Record::at(select(QStringLiteral("SELECT A.* FROM CADCLI A")), 0);
    if (cliente.isEmpty())
        return {};
    dataset::Record header;
    header.set(QStringLiteral("END_CGC"),
               enderecoCnpj(cliente.value(QStringLiteral("ENDERE")), cliente.value(QStringLiteral("CGC"))));
    const db::Value mexer = cliente.value(QStringLiteral("MEXER"));
    header.set(QStringLiteral("ANO"),
               mexer.isNull()
                   ? db::Value()
                   : db::Value(QStringLiteral("Orçamento Programa     -     Exercício de  ") + mexer.toString()));
    for (const QString &name : cliente.names())
        header.set(name, cliente.value(name));
    return header;
}

dataset::ClientDataSet Tdm::CdsEntidade()
{
    return select(QStringLiteral("select * from tabempresa order by empresa ascending"));
}

int Tdm::qrAux(const db::Sql &statement)
{
    return Conexao.execute(statement);
}

dataset::ClientDataSet Tdm::select(const db::Sql &statement)
{
    db::Query query(Conexao, statement);
    query.execute();
    return dataset::rowsOf(query);
}
