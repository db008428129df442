-- Two mends of existing tables.
--
-- 1. tblprocessoreferencia's own copy of the current destination sector is named
--    intsetordestinoatualid. Under its old name, intsetordestinoid, it made the column ambiguous in
--    report statements that join viewprocesso with tblprocessoreferencia and name
--    intsetordestinoid unqualified ("Setor de Auditoria"). viewprocesso keeps its output column
--    intsetordestinoid: a view's column names do not follow a rename of the table column.
--
-- 2. External parties (tblrequerente) share viewfuncionario's key column with employees'
--    registration numbers, so their ids must never meet a registration number. New parties are
--    numbered from 900000001 on, far above any registration number of the personnel directory.
--    Existing parties keep their ids, except those that already collide with an employee of
--    tblfuncionario: those are moved above too, together with the process parties that name them
--    (tblrequerente is referenced by tblprocessorequerente only).

ALTER TABLE public.tblprocessoreferencia RENAME COLUMN intsetordestinoid TO intsetordestinoatualid;
ALTER INDEX public.tblprocessoreferencia_intsetordestinoid_idx
    RENAME TO tblprocessoreferencia_intsetordestinoatualid_idx;

DO $partes$
DECLARE
    v_sequencia text := pg_get_serial_sequence('public.tblrequerente', 'intrequerenteid');
    v_inicio constant bigint := 900000000;
    v_maximo bigint;
BEGIN
    SELECT max(intrequerenteid) INTO v_maximo FROM public.tblrequerente;
    PERFORM setval(v_sequencia, greatest(v_inicio, coalesce(v_maximo, 0)));

    CREATE TEMP TABLE orvel_requerente_novo ON COMMIT DROP AS
    SELECT r.intrequerenteid AS antigo, nextval(v_sequencia)::integer AS novo
      FROM (SELECT intrequerenteid FROM public.tblrequerente r
             WHERE EXISTS (SELECT 1 FROM public.tblfuncionario f
                            WHERE f.intmatriculaid = r.intrequerenteid)
             ORDER BY intrequerenteid) r;
    IF NOT EXISTS (SELECT 1 FROM orvel_requerente_novo) THEN
        RETURN;
    END IF;
    INSERT INTO public.tblrequerente (intrequerenteid, strrequerente, bolfuncionario)
    SELECT m.novo, r.strrequerente, r.bolfuncionario
      FROM orvel_requerente_novo m JOIN public.tblrequerente r ON r.intrequerenteid = m.antigo;
    UPDATE public.tblprocessorequerente pq SET intrequerenteid = m.novo
      FROM orvel_requerente_novo m WHERE pq.intrequerenteid = m.antigo;
    DELETE FROM public.tblrequerente r USING orvel_requerente_novo m
     WHERE r.intrequerenteid = m.antigo;
    RAISE NOTICE 'partes externas renumeradas por coincidirem com matrículas: %',
        (SELECT string_agg(antigo || ' -> ' || novo, ', ' ORDER BY antigo) FROM orvel_requerente_novo);
END
$partes$;
