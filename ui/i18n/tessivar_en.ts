<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Acoes</name>
    <message>
        <source>Seguir o sistema</source>
        <translation>System default</translation>
    </message>
    <message>
        <source>Copiar para...</source>
        <translation>Copy to...</translation>
    </message>
    <message>
        <source>Renomear</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Criar nova pasta</source>
        <translation>New folder</translation>
    </message>
    <message>
        <source>Adicionar arquivo</source>
        <translation>Add files</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>&amp;Montar</source>
        <translation>&amp;Mount</translation>
    </message>
    <message>
        <source>Desmontar</source>
        <translation>Unmount</translation>
    </message>
    <message>
        <source>Formatar</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Criar nova</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Remover</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Re&amp;nomear</source>
        <translation>Rena&amp;me</translation>
    </message>
    <message>
        <source>&amp;Criar nova</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>Verificar disco</source>
        <translation>Check disk</translation>
    </message>
    <message>
        <source>Abrir imagem...</source>
        <translation>Open image...</translation>
    </message>
    <message>
        <source>Atualizar</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Colar</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Mostrar partições do sistema</source>
        <translation>Show system partitions</translation>
    </message>
    <message>
        <source>Novo disco...</source>
        <translation>New disk...</translation>
    </message>
    <message>
        <source>Adicionar pasta...</source>
        <translation>Add folder...</translation>
    </message>
    <message>
        <source>Abrir no gerenciador de arquivos</source>
        <translation>Open in the file manager</translation>
    </message>
    <message>
        <source>Aumentar partição...</source>
        <translation>Grow partition...</translation>
    </message>
</context>
<context>
    <name>Arvore</name>
    <message>
        <source>%1 - não montada: %2</source>
        <translation>%1 - not mounted: %2</translation>
    </message>
    <message>
        <source>%1 (%2 / %3) - somente leitura: %4</source>
        <translation>%1 (%2 / %3) - read-only: %4</translation>
    </message>
    <message>
        <source>Tamanho: %1
Espaço livre: %2</source>
        <translation>Size: %1
Free space: %2</translation>
    </message>
</context>
<context>
    <name>Capturas</name>
    <message>
        <source>Não foi possível gravar %1</source>
        <translation>Could not save %1</translation>
    </message>
</context>
<context>
    <name>ColetaFalhas</name>
    <message>
        <source>Os outros erros desta cópia, se houver, serão mostrados juntos no fim.</source>
        <translation>Any other errors of this copy will be shown together at the end.</translation>
    </message>
    <message>
        <source>Continuar</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message numerus="yes">
        <source>... e mais %n.</source>
        <translation>
            <numerusform>... and %n more.</numerusform>
            <numerusform>... and %n more.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Dialogos</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Abrir Imagem</source>
        <translation>Open Image</translation>
    </message>
    <message>
        <source>Imagens de disco (*.img *.bin *.raw)</source>
        <translation>Disk images (*.img *.bin *.raw)</translation>
    </message>
    <message>
        <source>Todos os arquivos (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Adicionar arquivo(s)</source>
        <translation>Add Files</translation>
    </message>
    <message>
        <source>Copiar para a pasta...</source>
        <translation>Copy to Folder...</translation>
    </message>
    <message>
        <source>ERRO</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Adicionar pasta</source>
        <translation>Add Folder</translation>
    </message>
</context>
<context>
    <name>Explicacao</name>
    <message>
        <source>Libere espaço excluindo arquivos dessa partição, ou copie menos de cada vez.</source>
        <translation>Free some space by deleting files from that partition, or copy less at a time.</translation>
    </message>
    <message>
        <source>Escolha outro nome, ou exclua ou renomeie o que já tem esse nome.</source>
        <translation>Choose another name, or delete or rename what already has it.</translation>
    </message>
    <message>
        <source>Escolha um nome de até 255 bytes, sem &quot;/&quot;, que não seja &quot;.&quot; nem &quot;..&quot;.</source>
        <translation>Choose a name of at most 255 bytes, without &quot;/&quot;, other than &quot;.&quot; and &quot;..&quot;.</translation>
    </message>
    <message>
        <source>O disco pode ter mudado: atualize a janela (F5) para vê-lo como está.</source>
        <translation>The disk may have changed: refresh the window (F5) to see it as it is.</translation>
    </message>
    <message>
        <source>Confira o cabo do disco, o espaço livre do PC ou o arquivo de imagem e tente de novo.</source>
        <translation>Check the disk&apos;s cable, the PC&apos;s free space or the image file, and try again.</translation>
    </message>
    <message>
        <source>Use Ferramentas &gt; Verificar disco para ver o que está errado, antes de gravar qualquer coisa nele.</source>
        <translation>Use Tools &gt; Check disk to see what is wrong before writing anything to it.</translation>
    </message>
    <message>
        <source>Abra o disco de novo e dê a permissão que o sistema pedir.</source>
        <translation>Open the disk again and grant the permission the system asks for.</translation>
    </message>
    <message>
        <source>Feche o disco e abra-o de novo: a mudança é completada ao abri-lo.</source>
        <translation>Close the disk and open it again: the change is completed when it is opened.</translation>
    </message>
</context>
<context>
    <name>Lista</name>
    <message>
        <source>Arquivo</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Criação</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>Modificação</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Link para %1</source>
        <translation>Link to %1</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;Arquivo</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Abrir imagem...</source>
        <translation>&amp;Open image...</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Editar</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Copiar para...</source>
        <translation>&amp;Copy to...</translation>
    </message>
    <message>
        <source>&amp;Renomear</source>
        <translation>&amp;Rename</translation>
    </message>
    <message>
        <source>Co&amp;piar</source>
        <translation>Cop&amp;y</translation>
    </message>
    <message>
        <source>Co&amp;lar</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Excluir</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Cr&amp;iar nova pasta</source>
        <translation>&amp;New folder</translation>
    </message>
    <message>
        <source>&amp;Adicionar arquivo</source>
        <translation>&amp;Add files</translation>
    </message>
    <message>
        <source>&amp;HDD</source>
        <translation>&amp;Disk</translation>
    </message>
    <message>
        <source>&amp;Montar</source>
        <translation>&amp;Mount</translation>
    </message>
    <message>
        <source>&amp;Desmontar</source>
        <translation>&amp;Unmount</translation>
    </message>
    <message>
        <source>A&amp;tualizar</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>&amp;Formatar</source>
        <translation>&amp;Format</translation>
    </message>
    <message>
        <source>&amp;Partição</source>
        <translation>&amp;Partition</translation>
    </message>
    <message>
        <source>&amp;Criar nova</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>&amp;Remover</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Re&amp;nomear</source>
        <translation>Rena&amp;me</translation>
    </message>
    <message>
        <source>&amp;Ferramentas</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Verificar disco</source>
        <translation>&amp;Check disk</translation>
    </message>
    <message>
        <source>&amp;Idioma</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Montar HDD</source>
        <translation>&amp;Mount disk</translation>
    </message>
    <message>
        <source>Desmontar HDD</source>
        <translation>Unmount disk</translation>
    </message>
    <message>
        <source>&amp;Novo disco...</source>
        <translation>&amp;New disk...</translation>
    </message>
    <message>
        <source>Adicionar p&amp;asta...</source>
        <translation>Add f&amp;older...</translation>
    </message>
    <message>
        <source>Abrir no &amp;gerenciador de arquivos</source>
        <translation>Open in the file &amp;manager</translation>
    </message>
    <message>
        <source>&amp;Aumentar partição...</source>
        <translation>&amp;Grow partition...</translation>
    </message>
</context>
<context>
    <name>ModeloPc</name>
    <message>
        <source>Unidade</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>Pasta</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Link quebrado</source>
        <translation>Broken link</translation>
    </message>
</context>
<context>
    <name>Programa</name>
    <message>
        <source>Tessivar: discos de PlayStation 2 (APA/PFS)</source>
        <translation>Tessivar: PlayStation 2 hard disks (APA/PFS)</translation>
    </message>
    <message>
        <source>Imagem ou dispositivo a montar</source>
        <translation>Disk image or device to mount</translation>
    </message>
    <message>
        <source>Idioma da janela: pt (português) ou en (inglês)</source>
        <translation>Language of the window: pt (Portuguese) or en (English)</translation>
    </message>
    <message>
        <source>tessivar: idioma desconhecido para --lang: &quot;%1&quot; (use pt ou en)
</source>
        <translation>tessivar: unknown language for --lang: &quot;%1&quot; (use pt or en)
</translation>
    </message>
</context>
<context>
    <name>Resultado</name>
    <message numerus="yes">
        <source>%1 de %n arquivo(s) copiado(s) para %2</source>
        <translation>
            <numerusform>%1 of %n file copied to %2</numerusform>
            <numerusform>%1 of %n files copied to %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 de %n arquivo(s) adicionado(s) a %2</source>
        <translation>
            <numerusform>%1 of %n file added to %2</numerusform>
            <numerusform>%1 of %n files added to %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n pulado(s)</source>
        <translation>
            <numerusform>, %n skipped</numerusform>
            <numerusform>, %n skipped</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n não coube(ram)</source>
        <translation>
            <numerusform>, %n did not fit</numerusform>
            <numerusform>, %n did not fit</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n com falha</source>
        <translation>
            <numerusform>, %n failed</numerusform>
            <numerusform>, %n failed</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancelado: %1</source>
        <translation>Canceled: %1</translation>
    </message>
    <message>
        <source>Espaço insuficiente</source>
        <translation>Not Enough Space</translation>
    </message>
    <message>
        <source>A cópia precisa de %1, e %2 tem %3 livres.</source>
        <translation>The copy needs %1, and %2 has %3 free.</translation>
    </message>
    <message>
        <source>Copiar só o que couber, na ordem, ou não copiar nada?</source>
        <translation>Copy only what fits, in order, or copy nothing?</translation>
    </message>
    <message>
        <source>Copiar o que couber</source>
        <translation>Copy what fits</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TAplicacao</name>
    <message>
        <source>Falha do processo !</source>
        <translation>The operation failed.</translation>
    </message>
</context>
<context>
    <name>tessivar::ui::Controles</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>tessivar::ui::MontagemExterna</name>
    <message>
        <source>%1 não pôde ser executado: %2</source>
        <translation>%1 could not be run: %2</translation>
    </message>
    <message>
        <source>A montagem em %1 não ficou pronta a tempo.</source>
        <translation>The mount at %1 was not ready in time.</translation>
    </message>
</context>
<context>
    <name>tessivar::ui::TAreaPc</name>
    <message>
        <source>Arquivo</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Modificação</source>
        <translation>Modified</translation>
    </message>
</context>
<context>
    <name>tessivar::ui::TListaDiscos</name>
    <message>
        <source>Ler este disco precisa da permissão do administrador: ele é marcado quando for aberto.</source>
        <translation>Reading this disk needs the administrator&apos;s permission: it is marked once it has been opened.</translation>
    </message>
    <message>
        <source>Abrir arquivo...</source>
        <translation>Open file...</translation>
    </message>
</context>
<context>
    <name>tessivar::ui::TfrmConflito</name>
    <message>
        <source>Nome já existente</source>
        <translation>Name Already in Use</translation>
    </message>
    <message>
        <source>Aplicar a todos</source>
        <translation>Apply to all</translation>
    </message>
    <message>
        <source>Substituir</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Manter os dois</source>
        <translation>Keep both</translation>
    </message>
    <message>
        <source>Pular</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Modificação</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Existente (%1):</source>
        <translation>Existing (%1):</translation>
    </message>
    <message>
        <source>Novo (%1):</source>
        <translation>New (%1):</translation>
    </message>
</context>
<context>
    <name>tessivar::ui::TfrmNovoDisco</name>
    <message>
        <source>Novo disco</source>
        <translation>New Disk</translation>
    </message>
    <message>
        <source>Escolher...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>De %1 GB a %2 GB. O arquivo só ocupa no disco do PC o que for gravado nele.</source>
        <translation>From %1 GB to %2 GB. The file takes up space on the PC only as data is written to it.</translation>
    </message>
    <message>
        <source>Arquivo:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Tamanho:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Imagens de disco (*.img *.bin *.raw)</source>
        <translation>Disk images (*.img *.bin *.raw)</translation>
    </message>
    <message>
        <source>Todos os arquivos (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>tessivar::ui::TfrmPrincipal</name>
    <message>
        <source>Cópia em andamento</source>
        <translation>Copy in Progress</translation>
    </message>
    <message>
        <source>Uma cópia está em andamento. Deseja cancelá-la e fechar a janela?</source>
        <translation>A copy is in progress. Cancel it and close the window?</translation>
    </message>
    <message>
        <source>Copiando para o PC</source>
        <translation>Copying to the PC</translation>
    </message>
    <message>
        <source>Nova pasta</source>
        <translation>New Folder</translation>
    </message>
    <message>
        <source>Informe um nome para a nova pasta:</source>
        <translation>Name of the new folder:</translation>
    </message>
    <message>
        <source>%1 é o disco aberto: um disco não pode ser adicionado a si mesmo. Nada foi adicionado.</source>
        <translation>%1 is the open disk: a disk cannot be added to itself. Nothing was added.</translation>
    </message>
    <message>
        <source>Adicionando ao disco</source>
        <translation>Adding to the disk</translation>
    </message>
    <message>
        <source>Não foi possível abrir o arquivo %1: %2</source>
        <translation>Could not open the file %1: %2</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>O arquivo %1 não tem nada gravado (só zeros). Deseja inicializá-lo como um disco de PS2? Tudo o que houver nele será perdido.</source>
        <translation>The file %1 holds nothing but zeros. Initialize it as a PS2 disk? Everything in it will be lost.</translation>
    </message>
    <message>
        <source>%1: usado %2, livre %3 de %4</source>
        <translation>%1: %2 used, %3 free of %4</translation>
    </message>
    <message numerus="yes">
        <source>%n item(ns) selecionado(s) (%1)</source>
        <translation>
            <numerusform>%n item selected (%1)</numerusform>
            <numerusform>%n items selected (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>Tem certeza que deseja formatar a partição %1 ?
Todos os arquivos dela serão apagados.</source>
        <translation>Format the partition %1?
All of its files will be erased.</translation>
    </message>
    <message>
        <source>Você não pode Renomear esta partição isso provocaria Erros na leitura do HD.</source>
        <translation>This partition cannot be renamed: the console would no longer read the disk correctly.</translation>
    </message>
    <message>
        <source>Renomear Partição</source>
        <translation>Rename Partition</translation>
    </message>
    <message>
        <source>Informe um Novo Nome para a Partição:</source>
        <translation>New name for the partition:</translation>
    </message>
    <message>
        <source>Remover a partição %1? Todos os arquivos dela serão perdidos.</source>
        <translation>Remove the partition %1? All of its files will be lost.</translation>
    </message>
    <message>
        <source>Formatar o disco %1? Tudo o que houver nele será perdido: ele ficará vazio, só com as partições do console.</source>
        <translation>Format the disk %1? Everything on it will be lost: it will be left empty, with only the console&apos;s own partitions.</translation>
    </message>
    <message>
        <source>Nem tudo foi adicionado a %1.</source>
        <translation>Not everything was added to %1.</translation>
    </message>
    <message>
        <source>Nem tudo foi copiado para %1.</source>
        <translation>Not everything was copied to %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n partição(ões) não pôde(puderam) ser montada(s): %1.</source>
        <translation>
            <numerusform>%n partition could not be mounted: %1.</numerusform>
            <numerusform>%n partitions could not be mounted: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n partição(ões) só pode(m) ser lida(s): %1.</source>
        <translation>
            <numerusform>%n partition can only be read: %1.</numerusform>
            <numerusform>%n partitions can only be read: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>O motivo de cada uma aparece na árvore, ao lado do nome.</source>
        <translation>The reason for each is shown in the tree, next to its name.</translation>
    </message>
    <message>
        <source>%1 está somente para leitura: %2</source>
        <translation>%1 is read-only: %2</translation>
    </message>
    <message>
        <source>%1 não está montada: %2</source>
        <translation>%1 is not mounted: %2</translation>
    </message>
    <message>
        <source>%1 não tem um sistema de arquivos que esta ferramenta leia.</source>
        <translation>%1 holds no file system this tool reads.</translation>
    </message>
    <message>
        <source>O disco foi aberto somente para leitura.</source>
        <translation>The disk was opened read-only.</translation>
    </message>
    <message>
        <source>%1 é uma partição do console: ela não é mudada aqui.</source>
        <translation>%1 is one of the console&apos;s own partitions: it is not changed here.</translation>
    </message>
    <message>
        <source> - somente leitura</source>
        <translation> - read-only</translation>
    </message>
    <message>
        <source>%1 - não montada</source>
        <translation>%1 - not mounted</translation>
    </message>
    <message numerus="yes">
        <source>%n item(ns) selecionado(s)</source>
        <translation>
            <numerusform>%n item selected</numerusform>
            <numerusform>%n items selected</numerusform>
        </translation>
    </message>
    <message>
        <source>Abri-lo para alterações? Com &quot;Não&quot;, ele é aberto só para leitura.</source>
        <translation>Open it for changes? With &quot;No&quot;, it is opened for reading only.</translation>
    </message>
    <message>
        <source>Disco do sistema</source>
        <translation>System disk</translation>
    </message>
    <message>
        <source>%1 é o disco do sistema do PC: o sistema que está rodando fica nele, e mudá-lo pode destruí-lo.
%2</source>
        <translation>%1 is the PC&apos;s system disk: the running system lives on it, and changing it may destroy it.
%2</translation>
    </message>
    <message>
        <source>O disco %1 foi desconectado e foi fechado: nada mais é gravado nele. Uma mudança que estava em andamento é completada na próxima vez que ele for aberto.</source>
        <translation>The disk %1 was disconnected and has been closed: nothing more is written to it. A change that was in progress is completed the next time it is opened.</translation>
    </message>
    <message>
        <source>Formatá-lo mesmo assim?</source>
        <translation>Format it anyway?</translation>
    </message>
    <message>
        <source>Excluir &quot;%1&quot;?</source>
        <translation>Delete &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Excluir a pasta vazia &quot;%1&quot;?</source>
        <translation>Delete the empty folder &quot;%1&quot;?</translation>
    </message>
    <message numerus="yes">
        <source>Excluir a pasta &quot;%1&quot; e os %n itens que há nela?</source>
        <translation>
            <numerusform>Delete the folder &quot;%1&quot; and the %n item in it?</numerusform>
            <numerusform>Delete the folder &quot;%1&quot; and the %n items in it?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Excluir %n itens de %1?</source>
        <translation>
            <numerusform>Delete %n item from %1?</numerusform>
            <numerusform>Delete %n items from %1?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>As pastas vão com tudo o que há nelas: mais %n item(ns).</source>
        <translation>
            <numerusform>The folders go with everything in them: %n more item.</numerusform>
            <numerusform>The folders go with everything in them: %n more items.</numerusform>
        </translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Nem tudo foi excluído.</source>
        <translation>Not everything was deleted.</translation>
    </message>
    <message numerus="yes">
        <source>%n item(ns) excluído(s)</source>
        <translation>
            <numerusform>%n item deleted</numerusform>
            <numerusform>%n items deleted</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n não</source>
        <translation>
            <numerusform>, %n not</numerusform>
            <numerusform>, %n not</numerusform>
        </translation>
    </message>
    <message>
        <source>Pasta %1 criada</source>
        <translation>Folder %1 created</translation>
    </message>
    <message>
        <source>Partição %1 criada</source>
        <translation>Partition %1 created</translation>
    </message>
    <message>
        <source>Partição %1 formatada</source>
        <translation>Partition %1 formatted</translation>
    </message>
    <message>
        <source>Partição %1 renomeada para %2</source>
        <translation>Partition %1 renamed to %2</translation>
    </message>
    <message>
        <source>Partição %1 removida</source>
        <translation>Partition %1 removed</translation>
    </message>
    <message>
        <source>Já existe %1 em %2.
O que deseja fazer com o arquivo novo?</source>
        <translation>%2 already holds %1.
What do you want to do with the new file?</translation>
    </message>
    <message>
        <source>no disco</source>
        <translation>on the disk</translation>
    </message>
    <message>
        <source>do PC</source>
        <translation>from the PC</translation>
    </message>
    <message>
        <source>%1 está aberta no gerenciador de arquivos em %2</source>
        <translation>%1 is open in the file manager at %2</translation>
    </message>
    <message>
        <source>Não foi possível criar uma pasta para montar %1.</source>
        <translation>No folder could be made to mount %1 in.</translation>
    </message>
    <message>
        <source>O programa tessivar-cli, que monta a partição, não foi encontrado.</source>
        <translation>The program tessivar-cli, which mounts the partition, was not found.</translation>
    </message>
    <message>
        <source>Não foi possível montar %1 em %2:
%3</source>
        <translation>%1 could not be mounted at %2:
%3</translation>
    </message>
    <message>
        <source>Nenhum gerenciador de arquivos abriu %1; a partição continua montada ali até o disco ser fechado.</source>
        <translation>No file manager opened %1; the partition stays mounted there until the disk is closed.</translation>
    </message>
    <message>
        <source>A montagem para o gerenciador de arquivos terminou com erro:
%1</source>
        <translation>The mount for the file manager ended with an error:
%1</translation>
    </message>
    <message>
        <source>… e mais %1</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>Reparar disco</source>
        <translation>Repair Disk</translation>
    </message>
    <message>
        <source>O reparo vai mudar %1 onde estes problemas foram encontrados:

%2

Antes de gravar, tudo o que ele vai mudar é guardado em %3; com esse arquivo, &quot;tessivar-cli undo&quot; devolve o disco ao que é agora. Reparar?</source>
        <translation>The repair will change %1 where these problems were found:

%2

Before anything is written, all it will change is saved in %3; with that file, &quot;tessivar-cli undo&quot; gives the disk back as it is now. Repair?</translation>
    </message>
    <message>
        <source>Partição %1 aumentada</source>
        <translation>Partition %1 grown</translation>
    </message>
    <message>
        <source>Já existe %1 no PC.
O que deseja fazer com %2 do disco?</source>
        <translation>%1 already exists on the PC.
What do you want to do with %2 from the disk?</translation>
    </message>
    <message>
        <source>no PC</source>
        <translation>on the PC</translation>
    </message>
    <message>
        <source>do disco</source>
        <translation>from the disk</translation>
    </message>
</context>
<context>
    <name>tessivar::ui::TfrmProgresso</name>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Arquivo: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Arquivos: %1 de %2</source>
        <translation>Files: %1 of %2</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Velocidade: %1</source>
        <translation>Speed: %1</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>Tempo restante: %1</source>
        <translation>Time left: %1</translation>
    </message>
    <message>
        <source>Cancelando...</source>
        <translation>Canceling...</translation>
    </message>
</context>
<context>
    <name>tessivar::ui::TfrmVerificacao</name>
    <message>
        <source>Verificar disco</source>
        <translation>Check Disk</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Reparar disco</source>
        <translation>Repair Disk</translation>
    </message>
    <message>
        <source>Depois do reparo: %1</source>
        <translation>After the repair: %1</translation>
    </message>
    <message>
        <source>Para desfazer o reparo: tessivar-cli undo %1 %2</source>
        <translation>To undo the repair: tessivar-cli undo %1 %2</translation>
    </message>
    <message>
        <source>Reparar</source>
        <translation>Repair</translation>
    </message>
</context>
<context>
    <name>tessivar::ui::Tfrm_AumentarParticao</name>
    <message>
        <source>Aumentar Partição</source>
        <translation>Grow Partition</translation>
    </message>
    <message>
        <source>Espaço livre no disco: %1 MB. A partição pode crescer até %2 MB.</source>
        <translation>Free space on the disk: %1 MB. The partition can grow by up to %2 MB.</translation>
    </message>
    <message>
        <source>Não há espaço no disco para aumentar esta partição.</source>
        <translation>There is no room on the disk to grow this partition.</translation>
    </message>
    <message>
        <source>Partição: %1 (%2)</source>
        <translation>Partition: %1 (%2)</translation>
    </message>
    <message>
        <source>Aumentar em (MB):</source>
        <translation>Grow by (MB):</translation>
    </message>
    <message>
        <source>Tamanho(GB): %1</source>
        <translation>Size (GB): %1</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Confirma o aumento da partição %1 em %2 MB ?</source>
        <translation>Grow the partition %1 by %2 MB?</translation>
    </message>
    <message>
        <source>ela já tem as 64 sub-partições que o mapa permite</source>
        <translation>it already has the 64 sub-partitions the map allows</translation>
    </message>
    <message>
        <source>o disco não tem mais espaço</source>
        <translation>the disk has no more room</translation>
    </message>
    <message>
        <source>A partição %1 foi aumentada em %2 MB dos %3 MB pedidos: %4.</source>
        <translation>The partition %1 grew by %2 MB of the %3 MB asked for: %4.</translation>
    </message>
</context>
<context>
    <name>tessivar::ui::Tfrm_CriarParticao</name>
    <message>
        <source>Não há espaço no disco para uma nova partição.</source>
        <translation>The disk has no room for a new partition.</translation>
    </message>
    <message>
        <source>Maior tamanho possível neste disco: %1 MB</source>
        <translation>Largest size this disk has room for: %1 MB</translation>
    </message>
    <message>
        <source>Criar Partição</source>
        <translation>Create Partition</translation>
    </message>
    <message>
        <source>Nome:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Tamanho(MB):</source>
        <translation>Size (MB):</translation>
    </message>
    <message>
        <source>Tamanho(GB): %1</source>
        <translation>Size (GB): %1</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Confirma a criação da nova partição ?</source>
        <translation>Create the new partition?</translation>
    </message>
    <message>
        <source>Tipo:</source>
        <translation>Kind:</translation>
    </message>
    <message>
        <source>Do usuário</source>
        <translation>User&apos;s</translation>
    </message>
    <message>
        <source>Aplicativo do console</source>
        <translation>Console application</translation>
    </message>
    <message>
        <source>Jogos de PS1 (POPS)</source>
        <translation>PS1 games (POPS)</translation>
    </message>
    <message>
        <source>Para os seus arquivos e programas (OPL, jogos...): o nome ganha um + na frente.</source>
        <translation>For your files and programs (OPL, games...): the name gets a + in front.</translation>
    </message>
    <message>
        <source>Para um aplicativo do menu do console, que o procura por um nome que começa com PP.</source>
        <translation>For an application of the console&apos;s menu, which looks for it by a name that begins with PP.</translation>
    </message>
    <message>
        <source>Para os jogos de PS1, que o POPS procura na partição __.POPS (ou __.POPS0 a __.POPS9).</source>
        <translation>For PS1 games, which POPS looks for in the partition __.POPS (or __.POPS0 to __.POPS9).</translation>
    </message>
    <message>
        <source>Este nome não pode ser gravado: %1</source>
        <translation>This name cannot be stored: %1</translation>
    </message>
    <message>
        <source>Nome no disco: %1 (encurtado para os %2 bytes que o console guarda)</source>
        <translation>Name on the disk: %1 (shortened to the %2 bytes the console keeps)</translation>
    </message>
    <message>
        <source>Nome no disco: %1</source>
        <translation>Name on the disk: %1</translation>
    </message>
</context>
</TS>
