-- Rows with fixed ids that the program relies on. Inserted with explicit ids; the identity
-- sequences are moved above them at the end of this file (and again by always/40_sequences.sql).

INSERT INTO public.tblorgao (intorgaoid, strorgao) VALUES
    (1, 'Tribunal de Justiça'),
    (2, 'Corregedoria-Geral da Justiça');

INSERT INTO public.tblstatusprotocolo (intstatusprotocoloid, strstatusprotocolo) VALUES
    (1, 'Enviado'),
    (2, 'Recebido'),
    (3, 'Cancelado');

-- Status 1 is the status of an open process (new processes take it; reports count it as open).
INSERT INTO public.tblstatusprocesso (intstatusprocessoid, strstatusprocesso) VALUES
    (1, 'Em tramitação');

INSERT INTO public.tblstatusdocumento (intstatusdocumentoid, strstatusdocumento) VALUES
    (1, 'Em tramitação');

-- Placeholders written by "Novo" of the process registration until the clerk picks real values,
-- and by documents without a subject type. Município 1 is also the comarca of every document;
-- an installation renames it to its seat (the municipality window can rename rows).
INSERT INTO public.tbltipoassunto (inttipoassuntoid, strtipoassunto) VALUES (0, '(Não informado)');
INSERT INTO public.tbltipodocumento (inttipodocumentoid, strtipodocumento, boldocumento)
    VALUES (0, '(Não informado)', false);
INSERT INTO public.tblmunicipio (intmunicipioid, strmunicipio) VALUES (1, 'Sede da comarca');
INSERT INTO public.tbldocumentotipoassunto (intdocumentotipoassuntoid, strdocumentotipoassunto)
    VALUES (0, '(Não informado)');

-- Movement types of processes with a fixed meaning: never offered for manual choice.
INSERT INTO public.tbltipomovimentacao (inttipomovimentacaoid, strtipomovimentacao, bolautomatica,
        bolgeraprotocolo, intstatusprocessoid, bolprazo, boldistribuicao) VALUES
    (5, 'Abertura do processo', true, false, 1, 'N', 'N'),
    (6, 'Recebimento do processo', true, false, 0, 'N', 'N'),
    (7, 'Cancelamento de protocolo', true, false, 0, 'N', 'N');

-- Movement types of documents with a fixed meaning. Type 1 is the ordinary dispatch, offered to
-- the user; the automatic forwarding of a copy creates its protocol with that type.
INSERT INTO public.tbldocumentotipomovimentacao (intdocumentotipomovimentacaoid, strtipomovimentacao,
        bolautomatica, bolgeraprotocolo, intstatusdocumentoid) VALUES
    (1, 'Encaminhamento', false, true, 0),
    (5, 'Cadastro do documento', true, false, 0),
    (6, 'Recebimento do documento', true, false, 0),
    (7, 'Cancelamento de protocolo', true, false, 0),
    (15, 'Encaminhamento automático', true, false, 0);

-- The process-number counter: one row, continued forever (the year part follows the clock).
INSERT INTO public.tblsequencia (intsequenciaid, intano)
    VALUES (0, extract(year FROM current_date)::integer);

-- Roles that gate the program's commands, plus one role outside that family (listed by nothing,
-- removed only when all of a user's grants are reassigned).
INSERT INTO public.tblperfil (strperfil) VALUES
    ('roldbperivoadministracao'),
    ('roldbperivocadastrodocumento'),
    ('roldbperivocadastroprocesso'),
    ('roldbperivocadastroprocessoexcepcional'),
    ('roldbperivocancelarprotocolo'),
    ('roldbperivocancelarprotocolodocumento'),
    ('roldbperivomovimentar'),
    ('roldbperivomovimentardocumento'),
    ('roldbperivoreceber'),
    ('roldbperivoreceberdocumento'),
    ('rolconsultaexterna');

-- Continue every identity above the explicit ids inserted here.
DO $seq$
DECLARE
    r record;
    v_max bigint;
BEGIN
    FOR r IN
        SELECT c.relname AS tabela, a.attname AS coluna,
               pg_get_serial_sequence(format('public.%I', c.relname), a.attname) AS sequencia
          FROM pg_attribute a
          JOIN pg_class c ON c.oid = a.attrelid
          JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE n.nspname = 'public' AND a.attidentity <> '' AND NOT a.attisdropped
    LOOP
        EXECUTE format('SELECT max(%I) FROM public.%I', r.coluna, r.tabela) INTO v_max;
        IF v_max IS NOT NULL AND v_max > 0 THEN
            PERFORM setval(r.sequencia, v_max);
        END IF;
    END LOOP;
END
$seq$;
