# Bash completion for tessivar-cli. What may come next (the commands, their options, the
# partitions of the disk named on the line and the paths inside them) is asked of the program
# itself, "tessivar-cli __complete WORDS...", so the completion always matches the program that
# is installed. Words are read without being evaluated: nothing typed on the line is expanded
# or run, and names read from a disk are inserted quoted.

# The blank-separated words of the line up to the cursor, as typed (quotes kept).
_tessivar_cli_brutas() {
    local linha=$1 palavra="" aspas="" c i
    local -i comecou=0
    _tessivar_cli_lidas=()
    for ((i = 0; i < ${#linha}; i++)); do
        c=${linha:i:1}
        if [[ -z $aspas && $c == [[:blank:]] ]]; then
            ((comecou)) && _tessivar_cli_lidas+=("$palavra")
            palavra="" comecou=0
            continue
        fi
        comecou=1
        palavra+=$c
        if [[ $c == '\' && $aspas != "'" ]]; then
            ((i++))
            palavra+=${linha:i:1}
        elif [[ $c == [\'\"] ]]; then
            if [[ -z $aspas ]]; then aspas=$c; elif [[ $aspas == "$c" ]]; then aspas=""; fi
        fi
    done
    _tessivar_cli_lidas+=("$palavra")
}

# A word as the program receives it: quotes and backslashes removed, a leading "~/" made the
# home folder. Nothing else is expanded.
_tessivar_cli_palavra() {
    local bruta=$1 saida="" aspas="" c i
    for ((i = 0; i < ${#bruta}; i++)); do
        c=${bruta:i:1}
        if [[ $aspas == "'" ]]; then
            if [[ $c == "'" ]]; then aspas=""; else saida+=$c; fi
        elif [[ $c == '\' && ( -z $aspas || ${bruta:i+1:1} == [\"\\\$\`] ) ]]; then
            ((i++))
            saida+=${bruta:i:1}
        elif [[ $c == '"' ]]; then
            if [[ -z $aspas ]]; then aspas='"'; else aspas=""; fi
        elif [[ $c == "'" && -z $aspas ]]; then
            aspas="'"
        else
            saida+=$c
        fi
    done
    [[ $bruta == "~/"* ]] && saida=$HOME/${saida:2}
    _tessivar_cli_lida=$saida
}

# Where the shell's own word begins inside the raw word: after the last unescaped character of
# COMP_WORDBREAKS (such as ":"), unless the word opens with a quote.
_tessivar_cli_corte() {
    local bruta=$1 quebras=${COMP_WORDBREAKS//[[:space:]\'\"]/} c i
    _tessivar_cli_inicio=0
    [[ $bruta == [\'\"]* ]] && return
    for ((i = 0; i < ${#bruta}; i++)); do
        c=${bruta:i:1}
        if [[ $c == '\' ]]; then
            ((i++))
        elif [[ -n $quebras && $quebras == *"$c"* ]]; then
            _tessivar_cli_inicio=$((i + 1))
        fi
    done
}

_tessivar_cli() {
    local -a _tessivar_cli_lidas palavras resposta
    local _tessivar_cli_lida _tessivar_cli_inicio bruta prefixo candidato i
    _tessivar_cli_brutas "${COMP_LINE:0:COMP_POINT}"
    for bruta in "${_tessivar_cli_lidas[@]}"; do
        _tessivar_cli_palavra "$bruta"
        palavras+=("$_tessivar_cli_lida")
    done
    ((${#palavras[@]} > 0)) || return 0
    mapfile -d '' -t resposta < <("${palavras[0]}" __complete "${palavras[@]:1}" 2>/dev/null)
    COMPREPLY=()
    case ${resposta[0]-} in
        arquivos) return 0 ;;  # the shell's own completion of PC paths
        palavras) ;;
        *)
            compopt +o default 2>/dev/null || true
            return 0
            ;;
    esac
    compopt +o default 2>/dev/null || true
    bruta=${_tessivar_cli_lidas[-1]}
    _tessivar_cli_corte "$bruta"
    _tessivar_cli_palavra "${bruta:0:_tessivar_cli_inicio}"
    prefixo=$_tessivar_cli_lida
    for candidato in "${resposta[@]:1}"; do
        [[ $candidato == "$prefixo"* ]] || continue
        candidato=${candidato:${#prefixo}}
        if [[ $bruta == [\'\"]* ]]; then
            COMPREPLY+=("$candidato")  # inside the quote the user opened
        else
            COMPREPLY+=("$(printf '%q' "$candidato")")
        fi
    done
    if ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == *[/:] ]]; then
        compopt -o nospace 2>/dev/null || true
    fi
    return 0
}

complete -o default -F _tessivar_cli tessivar-cli
