# bash completion for brevando-cli: its commands, the options of each, CSV
# files (and folders on the way to them) after --csv, and the values that
# --separatore, --codifica and --uscita take.
# Installed as share/bash-completion/completions/brevando-cli, where
# bash-completion loads it on the first <Tab> after brevando-cli.

_brevando_cli() {
    local cur prev comando i
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}

    # --csv=FILE and the like: bash splits the word at '=' (COMP_WORDBREAKS).
    if [[ $prev == "=" && $COMP_CWORD -ge 2 && ${COMP_WORDS[COMP_CWORD - 2]} == --* ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $cur == "=" && $prev == --* ]]; then
        cur=""
    fi

    # The command is the first word that is not an option.
    comando=""
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
        calcola | controlla | luoghi | varianti)
            comando=${COMP_WORDS[i]}
            break
            ;;
        esac
    done

    case $prev in
    --csv)
        # A CSV file, a folder that may hold one, or - for the standard input.
        local IFS=$'\n'
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -d -- "$cur") $(compgen -f -X '!*.[cC][sS][vV]' -- "$cur"))
        [[ -z $cur ]] && COMPREPLY+=(-)
        return
        ;;
    --separatore)
        # The semicolon quoted, or the shell would end the command there.
        COMPREPLY=()
        local separatore
        for separatore in , "';'"; do
            [[ $separatore == "$cur"* ]] && COMPREPLY+=("$separatore")
        done
        return
        ;;
    --codifica)
        COMPREPLY=($(compgen -W "utf-8 windows-1252" -- "$cur"))
        return
        ;;
    --uscita)
        COMPREPLY=($(compgen -W "utf-8" -- "$cur"))
        return
        ;;
    -n | --righe)
        # A number of rows: nothing to offer.
        COMPREPLY=()
        return
        ;;
    esac

    # Options where an option is begun; else the commands, and nothing after
    # a command, where names, dates, places and codes are the user's own.
    local parole
    if [[ $cur == -* ]]; then
        case $comando in
        "") parole="--help --version" ;;
        calcola | controlla) parole="--csv --separatore --codifica --uscita --help" ;;
        luoghi) parole="--righe --help" ;;
        varianti) parole="--help" ;;
        esac
    elif [[ -z $comando ]]; then
        parole="calcola controlla luoghi varianti"
    else
        COMPREPLY=()
        return
    fi
    COMPREPLY=($(compgen -W "$parole" -- "$cur"))
}

complete -F _brevando_cli brevando-cli
