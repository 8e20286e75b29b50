#pragma once

#include <vector>

class QAction;
class QObject;

namespace tessivar::ui {

// The main window's commands. Each action's object name is its name here, so tests and
// users' scripts find it; menus and bars show the actions (or entries that follow them).
struct AcoesPrincipal {
    QAction* actCopiarPara;
    QAction* actRenomear;
    QAction* actExcluir;
    QAction* actNovaPasta;
    QAction* actNovoArquivo;
    // Adds a PC folder with everything below it to the current folder.
    QAction* actAdicionarPasta;
    QAction* actSair;
    QAction* actMontarHD;
    QAction* actDesmontarHD;
    QAction* actFormatarHD;
    QAction* actNovaParticao;
    QAction* actRemoverParticao;
    QAction* actFormatarParticao;
    QAction* actRenomearParticao;
    QAction* actAumentarParticao;
    QAction* actCriaNovaParticao;
    // The selected partition mounted as a folder of the PC, opened in the desktop's file manager.
    QAction* actAbrirNoGerenciador;
    // "Ferramentas": checking the mounted disk.
    QAction* actVerificarDisco;
    // Opening an image file (unmounting the disk open), reloading the disk, copying and pasting
    // between the two panels, and listing the console's own partitions too (a choice kept).
    QAction* actAbrirImagem;
    // "Arquivo > Novo disco...": a new disk image, initialised and opened.
    QAction* actNovoDisco;
    QAction* actAtualizar;
    QAction* actCopiar;
    QAction* actColar;
    QAction* actMostrarSistema;
    // "Ferramentas > Idioma": follow the desktop, or one language (a choice kept).
    QAction* actIdiomaSistema;
    QAction* actIdiomaPortugues;
    QAction* actIdiomaIngles;

    std::vector<QAction*> Todas() const;
};

// Makes the actions with their captions and pictures, owned by `dono`. The one that has no command
// (actNovaParticao) is made disabled and stays so.
AcoesPrincipal CriarAcoes(QObject* dono);

}  // namespace tessivar::ui
