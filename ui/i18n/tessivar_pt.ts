<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>tessivar::ui::TfrmPrincipal</name>
    <message numerus="yes">
        <source>%n item(ns) selecionado(s) (%1)</source>
        <translation>
            <numerusform>%n item selecionado (%1)</numerusform>
            <numerusform>%n itens selecionados (%1)</numerusform>
        </translation>
    </message>
</context>
</TS>
