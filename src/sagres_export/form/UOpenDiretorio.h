#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

// "Selecione o Diretório": the output folder picker of the export form.
class TfrmOpenDiretorio : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOpenDiretorio(QWidget *parent = nullptr);

    // The accepted folder with its final separator, or empty.
    QString DiretorioSelecionado;

    // Asks the name of a new folder; nothing when the user cancels. Tests replace it.
    std::function<std::optional<QString>()> pedeNome;

    QTreeView *RzShellTree1;
    QLabel *RzStatusBar1;
    QPushButton *BitNovaPasta;
    QPushButton *BitDeletePasta;
    QPushButton *BitOk;
    QPushButton *BitCancelar;

    // Selects a folder in the tree (and so in the status bar).
    void seleciona(const QString &pasta);

    void RzShellTree1Change();
    void BitNovaPastaClick();
    void BitDeletePastaClick();
    void BitOkClick();
    void BitCancelarClick();

private:
    QFileSystemModel *m_modelo;
};
