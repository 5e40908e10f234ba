/*
 * A modal folder picker shows the file system's drives and folders as a tree. The current item's
 * path, always ending in a separator, is written into the status label. That label text is the
 * shared state: creating, deleting and accepting a folder all read it rather than the tree.
 * Accepting stores the path in DiretorioSelecionado and closes with Ok; leaving clears it and
 * closes with Cancel. The new-folder name is asked through pedeNome, so it can be replaced.
 */
#include "sagres_export/form/UOpenDiretorio.h"

#include "shell/ModalResult.h"
#include "ui/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kInvalido = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

bool terminaComSeparador(const QString &s)
{
    return s.endsWith(u'/') || s.endsWith(u'\\');
}

}

TfrmOpenDiretorio::TfrmOpenDiretorio(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Selecione o Diretório"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(420, 460);

    m_modelo = new QFileSystemModel(this);
    m_modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path makes the model list from the top of the file system, drives included.
    m_modelo->setRootPath(QString());

    RzShellTree1 = new QTreeView(this);
    RzShellTree1->setModel(m_modelo);
    // Only column 0, the name, stays visible.
    for (int c = 1; c < m_modelo->columnCount(); ++c)
        RzShellTree1->hideColumn(c);
    RzShellTree1->header()->hide();
    RzStatusBar1 = new QLabel(this);
    RzStatusBar1->setFrameShape(QFrame::StyledPanel);

    BitNovaPasta = new QPushButton(QStringLiteral("Nova Pasta"), this);
    BitDeletePasta = new QPushButton(QStringLiteral("Deletar Pasta"), this);
    BitOk = new QPushButton(QStringLiteral("Selecionar"), this);
    BitCancelar = new QPushButton(QStringLiteral("Sair"), this);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitNovaPasta);
    botoes->addWidget(BitDeletePasta);
    botoes->addStretch();
    botoes->addWidget(BitOk);
    botoes->addWidget(BitCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RzShellTree1);
    layout->addLayout(botoes);
    layout->addWidget(RzStatusBar1);

    pedeNome = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString nome = QInputDialog::getText(this, QStringLiteral("Nova Pasta"), QStringLiteral("Digite o Nome:"),
                                                   QLineEdit::Normal, QStringLiteral("Nova Pasta"), &ok);
        if (!ok)
            return std::nullopt;
        return nome;
    };

    // The selection model only exists after setModel, so this connection must come after it.
    connect(RzShellTree1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { RzShellTree1Change(); });
    connect(BitNovaPasta, &QPushButton::clicked, this, &TfrmOpenDiretorio::BitNovaPastaClick);
    connect(BitDeletePasta, &QPushButton::clicked, this, &TfrmOpenDiretorio::BitDeletePastaClick);
    connect(BitOk, &QPushButton::clicked, this, &TfrmOpenDiretorio::BitOkClick);
    connect(BitCancelar, &QPushButton::clicked, this, &TfrmOpenDiretorio::BitCancelarClick);
}

void TfrmOpenDiretorio::seleciona(const QString &pasta)
{
    // A path the model does not know gives an invalid index; the label is then refreshed from
    // whatever item is still current.
    const QModelIndex i = m_modelo->index(pasta);
    if (i.isValid()) {
        RzShellTree1->setCurrentIndex(i);
        RzShellTree1->scrollTo(i);
    }
    RzShellTree1Change();
}

void TfrmOpenDiretorio::RzShellTree1Change()
{
    const QString caminho = m_modelo->filePath(RzShellTree1->currentIndex());
    // With no current item the label keeps its previous text.
    if (caminho.isEmpty())
        return;
    // For example "C:/Dados" becomes "C:/Dados/", while a drive root such as "C:/" is kept as it
    // is.
    RzStatusBar1->setText(terminaComSeparador(caminho) ? caminho : caminho + u'/');
}

void TfrmOpenDiretorio::BitNovaPastaClick()
{
    const std::optional<QString> nome = pedeNome();
    if (!nome)
        return;   // cancelled: nothing is created
    const QString n = nome->trimmed();
    // A separator or a dot name would make the folder land somewhere other than directly under the
    // shown folder.
    if (n.isEmpty() || n.contains(u'/') || n.contains(u'\\') || n == u"." || n == u"..") {
        ui::inform(QStringLiteral("Nome de Pasta Inválido!"));
        return;
    }
    // The label already ends in a separator, so "C:/Dados/" plus "Saida" gives "C:/Dados/Saida".
    const QString novo = RzStatusBar1->text() + n;
    // An existing folder is reported but still falls through to be selected.
    if (QFileInfo(novo).isDir()) {
        ui::inform(QStringLiteral("Diretório Já Existe!"));
    } else if (!QDir().mkpath(novo)) {
        ui::inform(kInvalido);
        return;
    }
    seleciona(novo);
}

void TfrmOpenDiretorio::BitDeletePastaClick()
{
    const QString pasta = RzStatusBar1->text();
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        ui::inform(kInvalido);
        return;
    }
    QDir().rmdir(pasta);   // only an empty folder goes; a failure is silent
    // cleanPath drops the final separator, so "C:/Dados/Saida/" yields the parent "C:/Dados".
    const QString pai = QFileInfo(QDir::cleanPath(pasta)).absolutePath();
    // The selection moves to the parent only when the folder is really gone.
    if (!QFileInfo(pasta).isDir())
        seleciona(pai);
}

void TfrmOpenDiretorio::BitOkClick()
{
    const QString pasta = RzStatusBar1->text();
    if (pasta.isEmpty() || pasta == u"\\" || !QFileInfo(pasta).isDir()) {
        ui::inform(kInvalido);
        return;
    }
    DiretorioSelecionado = pasta;
    closeWith(*this, ModalResult::Ok);
}

void TfrmOpenDiretorio::BitCancelarClick()
{
    // Cleared so that a caller reads an empty path after a cancel.
    DiretorioSelecionado.clear();
    closeWith(*this, ModalResult::Cancel);
}
