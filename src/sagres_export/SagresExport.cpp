#include "sagres_export/SagresExport.h"

#include "dataset/Field.h"
#include "ini/IniFile.h"
#include "sagres_export/FolderLock.h"
#include "sagres_export/SagresArquivo.h"
#include "shell/core/FailureLeads.h"
#include "shell/core/funcoes_tce.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace sagres {

namespace {

// The month's rows are held by another attachment: the run gave up waiting.
const QString kOutroUsuario = QStringLiteral("Outro usuário está alterando os dados do mês de referência.\r"
                                             "A exportação foi interrompida e os dados do mês ficaram como estavam.\r\r"
                                             "Gere os arquivos novamente quando ele terminar.");

// GParte repaints at most this often; a repaint per row would cost more than the row.
constexpr qint64 kIntervaloParteMs = 200;

QString semSeparadorFinal(QString caminho)
{
    while (caminho.size() > 1 && (caminho.endsWith(u'/') || caminho.endsWith(u'\\')))
        caminho.chop(1);
    return caminho;
}

qint64 agoraMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

}

void ExportOptions::setEntidade(const QString &edEmpresa, bool chConsolidado)
{
    const QString texto = edEmpresa.trimmed();
    bool ok = false;
    const int codigo = texto.toInt(&ok);
    entidade = texto.isEmpty()                                ? Entidade::Vazia
               : ok && funcoes_tce::SoNumeros(texto) == texto ? Entidade::Codigo
                                                              : Entidade::Invalida;
    empresa.reset();
    if (!chConsolidado && entidade == Entidade::Codigo)
        empresa = codigo;
}

SagresExport::SagresExport(Ambiente ambiente, ExportUi &ui) : m_ambiente(std::move(ambiente)), m_ui(ui)
{
    m_formato.anoExercicio = m_ambiente.anoExercicio;
}

SagresExport::~SagresExport() = default;

db::Connection &SagresExport::conexao()
{
    const std::lock_guard lock(m_conexaoLock);
    if (!m_conexao)
        m_conexao = std::make_unique<db::Connection>(m_ambiente.conexao);
    return *m_conexao;
}

void SagresExport::cancelaEspera()
{
    const std::lock_guard lock(m_conexaoLock);
    if (m_esperaCancelavel && m_conexao)
        m_conexao->cancelOperation();
}

void SagresExport::abandona()
{
    Parar = true;
    m_abandonar = true;
    const std::lock_guard lock(m_conexaoLock);
    if (m_conexao)
        m_conexao->cancelOperation();
}

SagresExport::EsperaCancelavel::EsperaCancelavel(SagresExport &run) : m_run(run)
{
    const std::lock_guard lock(m_run.m_conexaoLock);
    m_run.m_esperaCancelavel = true;
}

SagresExport::EsperaCancelavel::~EsperaCancelavel()
{
    const std::lock_guard lock(m_run.m_conexaoLock);
    m_run.m_esperaCancelavel = false;
}

void SagresExport::btnGeraArqClick(const ExportOptions &opcoes)
{
    m_opcoes = opcoes;
    // A "Cancelar" pressed from here on (also during the checks) is honoured before the first writer.
    Parar = false;

    // Empty the error log in the grid; on disk only once the run may write (the folder is its own), so a
    // run refused because another one holds the folder leaves that log as it was.
    m_log.limpa();
    m_ui.logLimpo();
    ERRO_EXPORTACAO = false;

    try {
        gera();
    } catch (...) {
        contaFalha(std::current_exception());
    }
    fimDaExecucao();
}

void SagresExport::gera()
{
    if (!argumentos()) {
        limpaLogEmDisco();
        return;
    }
    // One run at a time in a folder: a second one would replace files the first is writing. Nothing in the
    // folder, the error log or the settings is touched before the folder is this run's.
    criaPasta();
    const FolderLock trava(m_pasta);
    limpaLogEmDisco();
    // The checks of the month, each of which may stop the run.
    if (m_verificacoes && !m_verificacoes(*this, janeiro()))
        return;
    // January: every appropriation and bank account counts as inserted in January.
    if (janeiro())
        preparaJaneiro();
    preparaExecucao();
    // The folder and unit are kept only by a run that passed the checks.
    guardaPastaEUnidade();
    nomeiaArquivos();
    // A "Cancelar" pressed during the checks stops the run before any SAGRES file is touched.
    if (Parar) {
        aviso(m_ui, QStringLiteral("Operação Cancelada!!"), kAtencao, ui::Icon::Information);
        return;
    }
    chamaEscritores();
    contaResultado();
}

void SagresExport::criaPasta()
{
    if (!QDir().mkpath(m_pasta))
        throw ErroArquivo(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(m_pasta));
}

void SagresExport::preparaExecucao()
{
    // The commitments' number format, a fresh status list and progress.
    TipoNEMPG =
        db::one<QString>(conexao(), QStringLiteral("SELECT COALESCE(FORMATO_EMP, 'P') AS \"FORMATO_EMP\" FROM CADCLI"));
    ARQUIVOEXPORTAR = false;
    m_status.limpa();
    m_ui.statusLimpo();
    m_ui.progresso(0, escritores().size(), 0, 0);
    m_ui.rotulo(QString());
    ERRO_EXPORTACAO = false;
}

void SagresExport::guardaPastaEUnidade()
{
    if (m_ambiente.tceParamIni.isEmpty())
        return;
    try {
        IniFile ini(m_ambiente.tceParamIni);
        ini.writeString(QStringLiteral("PCEPI"), QStringLiteral("CAMINHO"), m_opcoes.caminho);
        ini.writeString(QStringLiteral("PCEPI"), QStringLiteral("UNIDADE"), m_opcoes.unidade);
    } catch (const std::exception &) {
        throw ErroArquivo(QStringLiteral("Não foi possível gravar a pasta e a unidade no arquivo de configuração "
                                         "\"%1\".\rVerifique se ele pode ser alterado (não está somente para "
                                         "leitura).")
                              .arg(QDir::toNativeSeparators(m_ambiente.tceParamIni)));
    }
}

void SagresExport::nomeiaArquivos()
{
    // Unit, month and year before each name.
    m_todos = 0;
    PREFIXO =
        m_opcoes.unidade.trimmed() + QStringLiteral("%1%2").arg(dtFim.month(), 2, 10, QChar(u'0')).arg(dtFim.year());
    CaminhoTXT = m_pasta + u'/' + PREFIXO;
}

void SagresExport::contaResultado()
{
    if (ERRO_EXPORTACAO)
        aviso(m_ui, QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"),
              QStringLiteral("Resultado..."), ui::Icon::Warning);
    else if (ARQUIVOEXPORTAR)
        aviso(m_ui, QStringLiteral("Arquivos Gerados Com Sucesso!"), QStringLiteral("Resultado..."),
              ui::Icon::Information);
    else
        aviso(m_ui, QStringLiteral("Nenhum Arquivo para Ser Exportado!"), QStringLiteral("Resultado"),
              ui::Icon::Warning);
    // January: the reminder of the cash account.
    if (janeiro()) {
        aviso(m_ui,
              QStringLiteral("Não Esqueça de Relacionar a Conta Caixa no Sagres \r\ncomo Mostra a Figura a Seguir!"),
              QStringLiteral("Instruções"), ui::Icon::Information);
        m_ui.ajudaContaCaixa();
    }
}

// Every failure of a run is told here, by its kind.
void SagresExport::contaFalha(const std::exception_ptr &falha)
{
    try {
        std::rethrow_exception(falha);
    } catch (const Cancelado &) {
        aviso(m_ui, QStringLiteral("Operação Cancelada pelo Usuário!"), QStringLiteral("Gerando Arquivo"),
              ui::Icon::Error);
    } catch (const ErroArquivo &e) {
        aviso(m_ui, e.mensagem(), QStringLiteral("Erro"), ui::Icon::Error);
    } catch (const db::LockConflict &) {
        aviso(m_ui, kOutroUsuario, kAtencao, ui::Icon::Warning);
    } catch (const db::Cancelled &e) {
        // The user stopped a statement that changes the month's rows (the numbering, January's dates): its
        // transaction went back whole. Whether it was waiting for another user cannot be told from here.
        // Cancelled otherwise (the program ending), it is a failure like any other.
        if (Parar)
            aviso(m_ui,
                  QStringLiteral(
                      "Operação Cancelada pelo Usuário!\r\rOs dados do mês de referência ficaram como estavam."),
                  QStringLiteral("Gerando Arquivo"), ui::Icon::Error);
        else
            contaErroDoBanco(e);
    } catch (const db::Error &e) {
        contaErroDoBanco(e);
    } catch (const dataset::Error &e) {
        aviso(m_ui, e.message(), QStringLiteral("Erro"), ui::Icon::Error);
    } catch (const std::exception &e) {
        aviso(m_ui, QString::fromLocal8Bit(e.what()), QStringLiteral("Erro"), ui::Icon::Error);
    }
}

// A server out of reach, a login refused or a link lost is said first, in the user's words; then the file that was
// being written, and Firebird's own text.
void SagresExport::contaErroDoBanco(const db::Error &e)
{
    const QString causa = connectionFailureLead(e);
    const QString onde =
        m_atual ? QStringLiteral("Erro ao gerar o arquivo %1:\r").arg(m_atual->rotulo.trimmed()) : QString();
    aviso(m_ui, (causa.isEmpty() ? QString() : causa + QStringLiteral("\r\r")) + onde + e.message(),
          QStringLiteral("Erro"), ui::Icon::Error);
}

void SagresExport::limpaLogEmDisco()
{
    if (m_ambiente.logErros.isEmpty())
        return;
    QFile::remove(m_ambiente.logErros);
    m_log.salva(m_ambiente.logErros);
}

bool SagresExport::argumentos()
{
    // A month must be chosen.
    const int mes = m_opcoes.mes;
    if (mes < 1 || mes > 12) {
        aviso(m_ui, QStringLiteral("Escolha o Mês de Referência !"), kAtencao, ui::Icon::Information);
        m_ui.foco(Controle::Mes);
        return false;
    }
    // The exercise names the files and bounds the dates: four digits.
    const QString ano = m_ambiente.anoExercicio;
    bool ok = false;
    const int nAno = ano.toInt(&ok);
    if (ano.size() != 4 || !ok) {
        aviso(m_ui, QStringLiteral("O Exercício (") + ano + QStringLiteral(") não é Válido!"), kAtencao,
              ui::Icon::Information);
        return false;
    }
    // The entity is bound into every entity condition, so it must be a number.
    if (m_opcoes.entidade == ExportOptions::Entidade::Vazia) {
        aviso(m_ui, QStringLiteral("Entidade Contábil, Não Pode Ficar Vázio!"), kAtencao, ui::Icon::Information);
        m_ui.foco(Controle::Empresa);
        return false;
    }
    if (m_opcoes.entidade == ExportOptions::Entidade::Invalida) {
        aviso(m_ui, QStringLiteral("Entidade Contábil Inválida, Informe o Código Numérico da Entidade!"), kAtencao,
              ui::Icon::Information);
        m_ui.foco(Controle::Empresa);
        return false;
    }
    // The managing unit names the files: digits only.
    const QString unidade = m_opcoes.unidade.trimmed();
    if (unidade.isEmpty() || funcoes_tce::SoNumeros(unidade) != unidade) {
        aviso(m_ui, QStringLiteral("Unidade Gestora Inválida, Informe Apenas os Números do Código do S A G R E S!"),
              kAtencao, ui::Icon::Information);
        m_ui.foco(Controle::Unidade);
        return false;
    }
    // The output folder must exist; a final separator is dropped.
    m_pasta = semSeparadorFinal(m_opcoes.caminho.trimmed());
    if (m_pasta.isEmpty() || !QFileInfo(m_pasta).isDir()) {
        aviso(m_ui, QStringLiteral("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!"), kAtencao,
              ui::Icon::Information);
        m_ui.foco(Controle::Caminho);
        return false;
    }

    dtIni = QDate(nAno, mes, 1);
    dtFim = QDate(nAno, mes, funcoes_tce::UltimoDiaMes(quint16(mes), quint16(nAno)));
    return true;
}

void SagresExport::preparaJaneiro()
{
    // Both or neither: a failure half-way must not leave the appropriations moved and the accounts not.
    const QDate primeiro(dtIni.year(), 1, 1);
    const EsperaCancelavel espera(*this);
    db::Transaction t(conexao());
    t.execute({QStringLiteral("UPDATE DESDIS SET DT_INSERIR = ?"), {primeiro}});
    t.execute({QStringLiteral("UPDATE DESCON SET DT_INSERIR = ?"), {primeiro}});
    t.commit();
}

void SagresExport::chamaEscritores()
{
    // A run that stops before file 30 has read the month's posting numbers leaves them as they were, and
    // frees the month's lines before it says why.
    const auto semNumeros = qScopeGuard([this] { m_lancamentos.reset(); });
    const auto &tabela = escritores();
    for (const Escritor &e : tabela)
        escritor(e);
}

void SagresExport::escritor(const Escritor &e)
{
    m_atual = &e;
    // Its status row, as "being written".
    ESCREVE_ESTATUS(PREFIXO + e.arquivo, Estado::Preenchendo);
    m_statusAtual = Estado::Sucesso;
    m_linhasArquivo = 0;
    m_bytesArquivo = 0;
    // A writer that fails leaves its status row "with errors", never "being filled".
    const int ilst = m_ilst;
    try {
        // Recreate the file.
        Arquivo arquivo(CaminhoTXT + e.arquivo);
        m_arquivo = &arquivo;
        // Its label above the progress bars.
        m_ui.rotulo(e.rotulo);
        if (e.pula && e.pula(m_opcoes, janeiro()))
            m_statusAtual = Estado::NadaEncontrado;
        else
            (this->*e.metodo)();
        m_arquivo = nullptr;
        // Close the file and count it in the overall progress.
        ++m_todos;
        m_ui.progresso(m_todos, int(escritores().size()), 0, 0);
        arquivo.fecha();
        m_linhasArquivo = arquivo.linhas();
        m_bytesArquivo = arquivo.bytes();
    } catch (...) {
        m_arquivo = nullptr;
        m_status.falhou(ilst);
        m_ui.statusAlterado(ilst, m_status.linha(ilst));
        throw;
    }
    // Its final status: success, nothing found or errors found.
    ESCREVE_ESTATUS(PREFIXO + e.arquivo, m_statusAtual);
    // "Cancelar" is honoured between writers, never inside one.
    if (Parar)
        throw Cancelado{};
}

void SagresExport::executa(const WriterSpec &escrita)
{
    if (m_observador && m_atual)
        m_observador(*m_atual, escrita);
    Arquivo *arquivo = m_arquivo;
    if (!arquivo || escrita.consulta.isEmpty()) {
        m_statusAtual = Estado::NadaEncontrado;
        return;
    }
    db::Query q = escrita.transacao ? db::Query(*escrita.transacao, escrita.consulta, db::CallerWrites::No)
                                    : db::Query(conexao(), escrita.consulta);
    q.execute();
    if (!q.next()) {
        m_statusAtual = Estado::NadaEncontrado;
        q.close();
        if (escrita.semLinhas)
            escrita.semLinhas();
        return;
    }
    ARQUIVOEXPORTAR = true;
    m_ultimaParte = 0;
    parte(0, 0, true);

    const Layout layout(escrita.registro, &q);
    Linha linha(q);
    const int seq = m_atual ? m_atual->numero : 0;
    QString registro;
    registro.reserve(layout.comprimento() + 16);
    int n = 0;
    do {
        linha.proxima();
        if (escrita.considera && !escrita.considera(linha)) {
            parte(++n, 0, false);
            continue;
        }
        for (const Validacao &v : escrita.validacoes) {
            if (!v.falha(linha))
                continue;
            ESCREVE_ERRO(seq, v.TIPO, v.SOLUCAO, v.erroDaLinha ? v.erroDaLinha(linha) : v.ERRO,
                         v.ID ? v.ID(linha) : QString());
            m_statusAtual = Estado::ComErro;
            if (v.encerra)
                break;
        }
        if (!escrita.escreve || escrita.escreve(linha)) {
            registro.truncate(0);   // keeps its storage: clear() would give it back
            try {
                layout.monta(&linha, m_formato, registro);
                arquivo->escreve(registro, !escrita.semFimDeLinha);
                linha.registroEscrito();
            } catch (const RecordRefused &e) {
                for (const FieldOverflow &campo : e.fields)
                    campoExcedido(campo, escrita.excedido, linha);
            }
        }
        parte(++n, 0, false);
        // The program is ending: the file is not finished (and never replaces the one of an earlier run).
        if (m_abandonar)
            throw Cancelado{};
        if (escrita.somentePrimeiraLinha)
            break;
    } while (q.next());
    q.close();
    if (!escrita.registroFinal.empty()) {
        registro.truncate(0);
        Layout(escrita.registroFinal, nullptr).monta(nullptr, m_formato, registro);
        arquivo->escreve(registro, !escrita.semFimDeLinha);
    }
    parte(n, n, true);
}

// A value too long for its field leaves out its record only: cut, it would tell the court another number,
// and the records after it are as good as before. Each such value has its error row, naming the value, its
// field and the record as the writer's other rows do.
void SagresExport::campoExcedido(const FieldOverflow &e, const ErroDeCampo &erro, const Linha &linha)
{
    QString SOLUCAO = erro.SOLUCAO;
    for (const auto &[campo, solucao] : erro.porCampo)
        if (campo == e.nome) {
            SOLUCAO = solucao;
            break;
        }
    const QString campo = e.nome.isEmpty() ? QStringLiteral("CAMPO %1").arg(e.field) : e.nome;
    ESCREVE_ERRO(m_atual ? m_atual->numero : 0, erro.TIPO, SOLUCAO,
                 campo + u' ' + e.text + QStringLiteral(" NÃO CABE NAS %1 POSIÇÕES").arg(e.width),
                 erro.ID ? erro.ID(linha) : QString());
    m_statusAtual = Estado::ComErro;
}

void SagresExport::parte(int pos, int max, bool forca)
{
    const qint64 agora = agoraMs();
    if (!forca && agora - m_ultimaParte < kIntervaloParteMs)
        return;
    m_ultimaParte = agora;
    m_ui.progresso(m_todos, int(escritores().size()), pos, max);
}

void SagresExport::ESCREVE_ESTATUS(const QString &nome, Estado estado)
{
    if (estado == Estado::Preenchendo) {
        m_ilst = m_status.adiciona(nome);
        m_ui.statusAdicionado(m_ilst, m_status.linha(m_ilst));
        return;
    }
    const QDate hoje = m_ambiente.hoje.isValid() ? m_ambiente.hoje : QDate::currentDate();
    m_status.finaliza(m_ilst, estado, m_linhasArquivo, m_bytesArquivo, m_pasta + u'/' + nome,
                      hoje.toString(QStringLiteral("dd/MM/yyyy")));
    m_ui.statusAlterado(m_ilst, m_status.linha(m_ilst));
}

void SagresExport::ESCREVE_ERRO(int SEQ, const QString &TIPO, const QString &SOLUCAO, const QString &ERRO,
                                const QString &ID)
{
    if (!m_log.ESCREVE_ERRO(SEQ, TIPO, SOLUCAO, ERRO, ID))
        return;
    ERRO_EXPORTACAO = true;
    m_ui.erroRegistrado(m_log.linhas().back());
}

db::Sql SagresExport::filtroEmpresa(const QString &prefixo, const QString &sufixo) const
{
    if (!m_opcoes.empresa)
        return {};
    return db::Sql(prefixo + u'?' + sufixo, {db::Value(*m_opcoes.empresa)});
}

void SagresExport::fimDaExecucao()
{
    m_atual = nullptr;
    m_ui.progresso(0, int(escritores().size()), 0, 0);
    m_ui.rotulo(QString());
    // The log of the run is kept on disk as well as in the grid.
    if (!m_ambiente.logErros.isEmpty() && !m_log.vazio()) {
        try {
            m_log.salva(m_ambiente.logErros);
        } catch (const std::exception &e) {
            aviso(m_ui, QString::fromLocal8Bit(e.what()), QStringLiteral("Erro"), ui::Icon::Error);
        }
    }
    const std::lock_guard lock(m_conexaoLock);
    m_conexao.reset();
}

}
