-- Synthetic data for the personnel directory (dba_comum), for benchmarks.

-- orvel_gerar_funcionarios(n): synthetic employees 500001 .. 500000+n, employee i in work unit
-- orvel_setores_sinteticos()[1 + (i-1) % 20]; the application database's orvel_gerar_dados
-- mirrors the same employees into tblfuncionario (it returns the n to pass here). Rows that
-- exist are kept. Needs the demo work units. Returns the number of employees inserted.
CREATE OR REPLACE FUNCTION public.orvel_gerar_funcionarios(p_funcionarios integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
    v_setores integer[] := public.orvel_setores_sinteticos();
    v_inseridos integer;
BEGIN
    IF (SELECT count(*) FROM dbo.tblunidadetrabalho WHERE intunidadetrabalhoid = ANY (v_setores))
       < array_length(v_setores, 1) THEN
        RAISE EXCEPTION 'Carregue os dados de demonstração do cadastro de pessoal antes de gerar funcionários.';
    END IF;
    INSERT INTO dbo.tblfuncionario (intmatriculaid, strfuncionario, intunidadetrabalhoid, intcargoid)
    SELECT 500000 + i, public.orvel_nome_sintetico(i), v_setores[1 + (i - 1) % 20],
           (SELECT min(intcargoid) FROM dbo.tblcargo) + (i % 3)
      FROM generate_series(1, p_funcionarios) i
    ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS v_inseridos = ROW_COUNT;
    ANALYZE dbo.tblfuncionario;
    RETURN v_inseridos;
END
$$;
REVOKE EXECUTE ON FUNCTION public.orvel_gerar_funcionarios(integer) FROM PUBLIC;
